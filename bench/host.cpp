// The host services the game runs on start-up and at each save: decrypting a sheet,
// encrypting the save record, and the DEFLATE text helper.
#include <benchmark/benchmark.h>

#include "engine/host/Crypto.h"
#include "engine/host/Deflate.h"

namespace {

// Shared by the benchmarks that encrypt and decrypt, so Decrypt is given the key the text was
// sealed with.
const std::string kKey = "bench-key-16byte";

// Builds a JSON array of rows; row 40, for example, gets Name block_3 (40 % 37) and Weight 20 (520
// % 100).
std::string SheetLikeText(size_t rows) {
    std::string text = "[";
    for (size_t i = 0; i < rows; ++i)
        text += "{\"Id\":" + std::to_string(i) + ",\"Name\":\"block_" + std::to_string(i % 37) +
                "\",\"Weight\":" + std::to_string(i * 13 % 100) + "},";
    // Each row ends in a comma, and the last one becomes the closing bracket. Needs at least one
    // row: with none, the opening bracket itself would be overwritten.
    text.back() = ']';
    return text;
}

void BM_DecryptSheet(benchmark::State& state) {
    std::string sealed = engine::Crypto::Encrypt(SheetLikeText(static_cast<size_t>(state.range(0))), kKey);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Crypto::Decrypt(sealed, kKey));
    // Throughput counts the sealed text's bytes, not those of the plain text inside it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sealed.size()));
}
BENCHMARK(BM_DecryptSheet)->Arg(100)->Arg(2000);

void BM_EncryptRecord(benchmark::State& state) {
    std::string record = SheetLikeText(40);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Crypto::Encrypt(record, kKey));
}
BENCHMARK(BM_EncryptRecord);

void BM_DeflateTextRoundTrip(benchmark::State& state) {
    std::string text = SheetLikeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Deflate::DecompressText(engine::Deflate::CompressText(text)));
    // The plain text is counted once per round trip, although it is both compressed and
    // decompressed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeflateTextRoundTrip)->Arg(100)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
