# Two commands do everything on a fresh Debian machine:
#   make run   installs what is missing, builds and starts the game in a window
#   make test  installs what is missing, builds and runs every test
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test debug-test bench clean kill-test soak fuzz clang-build

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/radish-ascent $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
debug-test:
	$(MAKE) test BUILD=build-debug TYPE=Debug

# The same build with clang instead of gcc.
clang-build:
	$(MAKE) build BUILD=build-clang CMAKE_ARGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"

# SIGKILL at 1000 random moments of play and save, and a disk that fills up (see the script).
kill-test: build
	scripts/kill-test $(BUILD)/radish-ascent 1000

# 200 stages of the built-in player under the sanitizers, with its memory at each stage end.
soak:
	$(MAKE) build BUILD=build-debug TYPE=Debug
	scripts/soak build-debug/radish-ascent 200

# Every reader under libFuzzer (clang), FUZZ_SECONDS each.
fuzz:
	$(MAKE) build BUILD=build-fuzz TYPE=Debug CMAKE_ARGS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRADISH_FUZZ=ON"
	scripts/fuzz build-fuzz $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD) build-debug build-clang build-fuzz
