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

.PHONY: all deps configure build run test debug-test bench format format-check clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) \
	  -DRADISH_WERROR=$(WERROR) -DRADISH_BUILD_BENCHMARKS=$(BENCHMARKS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/radish-ascent $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
debug-test:
	$(MAKE) test BUILD=build-debug TYPE=Debug

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# clang-format over the tracked C++ files: format rewrites them, format-check only reports.
format:
	@scripts/format

format-check:
	@scripts/format --check

clean:
	rm -rf $(BUILD) build-debug
