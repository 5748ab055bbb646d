# Thin layer over CMake and Ninja. `make run` plays, `make test` runs every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTDIR := build/test
# -noreset: the server would otherwise reset whenever its last client leaves, refusing the
# connections of tests that start during the reset.
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

.PHONY: all deps build run test bench format clean

all: build

deps:
	@./tools/install-deps.sh

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDVH4_TESTS=OFF

build: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	DVH4_DATA=$(CURDIR)/$(RELEASE)/data $(RELEASE)/dvh4 $(ARGS)

# The test build (and CI, which runs `make test`) treats warnings as errors; a plain build does not.
# Configured on every run, so that a build directory made before an option changed follows it.
test: deps
	cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
		-DDVH4_SANITIZE=ON -DDVH4_TESTS=ON -DDVH4_WERROR=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	$(XVFB) ctest --test-dir $(TESTDIR) -j $(JOBS) --output-on-failure --timeout 900

# Some benchmarks open a window: all of them run under one Xvfb server, as the tests do.
bench: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDVH4_TESTS=OFF -DDVH4_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS) --target bench_all
	$(XVFB) sh -c 'for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; DVH4_DATA=$(CURDIR)/$(RELEASE)/data $$b || exit 1; done'

format:
	@./tools/install-deps.sh clang-format
	git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf build
