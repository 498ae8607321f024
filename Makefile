# Two commands do everything on a fresh Debian machine:
#   make run   installs what is missing, builds and starts the game in a window
#   make test  installs what is missing, builds and runs every test
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
# Developers and CI build with warnings as errors and with the benchmarks; a plain cmake
# configure (a packager's) has neither.
WERROR ?= ON
BENCHMARKS ?= ON
# The sanitizer builds' leak check leaves out the memory the system's libraries keep for the life
# of the process (scripts/lsan-suppressions.txt), without listing them at exit: app tests read the
# game's error output. Every run below, ctest's included, inherits it.
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0

.PHONY: all deps configure build run test debug-test bench format format-check clean clang-debug-test fuzz \
  kill-test soak

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) \
	  -DRADISH_WERROR=$(WERROR) -DRADISH_BUILD_BENCHMARKS=$(BENCHMARKS) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/radish-ascent $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
debug-test:
	$(MAKE) test BUILD=build-debug TYPE=Debug

# clang instead of gcc: the sanitizer build with the libFuzzer targets beside it (fuzz/).
CLANG_BUILD ?= build-clang
CLANG_ARGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRADISH_FUZZ=ON
FUZZ_SECONDS ?= 60
# FUZZERS picks some (storage_file content ...); FUZZ_WORKERS=4 runs four processes of each, for
# FUZZ_SECONDS or FUZZ_RUNS inputs each, whichever comes first.
FUZZERS ?=
FUZZ_WORKERS ?= 1
FUZZ_RUNS ?= -1

clang-debug-test:
	$(MAKE) test BUILD=$(CLANG_BUILD) TYPE=Debug CMAKE_ARGS="$(CLANG_ARGS)"

# Every reader under libFuzzer, FUZZ_SECONDS each (scripts/fuzz).
fuzz:
	$(MAKE) build BUILD=$(CLANG_BUILD) TYPE=Debug CMAKE_ARGS="$(CLANG_ARGS)"
	FUZZ_WORKERS=$(FUZZ_WORKERS) FUZZ_RUNS=$(FUZZ_RUNS) scripts/fuzz $(CLANG_BUILD) $(FUZZ_SECONDS) $(FUZZERS)

# SIGKILL at 1000 random moments of play and save, and a disk that fills up (scripts/kill-test).
kill-test: build
	scripts/kill-test $(BUILD)/radish-ascent 1000

# 200 stages of the built-in player under the sanitizers, its memory at every stage end.
soak:
	$(MAKE) build BUILD=build-debug TYPE=Debug
	scripts/soak build-debug/radish-ascent 200

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# clang-format over the tracked C++ files: format rewrites them, format-check only reports.
format:
	@scripts/format

format-check:
	@scripts/format --check

clean:
	rm -rf $(BUILD) build-debug $(CLANG_BUILD)
