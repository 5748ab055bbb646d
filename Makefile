# Thin layer over CMake and Ninja. `make run` plays, `make test` runs every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTDIR := build/test
# The program as `make run` builds it (Release), with warnings as errors: the optimiser's warnings
# (truncated formats, calling conventions) appear only there. The program alone, no data or tests.
WERRORDIR := build/release-werror
# -noreset: the server would otherwise reset whenever its last client leaves, refusing the
# connections of tests that start during the reset.
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

.PHONY: all deps build run test bench fuzz format clean

all: build

deps:
	@./tools/install-deps.sh

$(RELEASE)/build.ninja: | deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDVH4_TESTS=OFF

build: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	DVH4_DATA=$(CURDIR)/$(RELEASE)/data $(RELEASE)/dvh4 $(ARGS)

# The test build (and CI, which runs `make test`) treats warnings as errors, and so does a Release
# build of the program; a plain build does not.
# Configured on every run, so that a build directory made before an option changed follows it.
# The software renderer draws on the test's own thread (LP_NUM_THREADS=0): fewer threads for the
# leak checker to stop at exit, and no rasteriser threads competing with parallel tests.
test: deps
	cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
		-DDVH4_SANITIZE=ON -DDVH4_TESTS=ON -DDVH4_WERROR=ON
	cmake --build $(TESTDIR) -j $(JOBS)
	cmake -S . -B $(WERRORDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDVH4_TESTS=OFF -DDVH4_WERROR=ON
	cmake --build $(WERRORDIR) -j $(JOBS) --target dvh4
	LP_NUM_THREADS=0 $(XVFB) ctest --test-dir $(TESTDIR) -j $(JOBS) --output-on-failure --timeout 900

# Some benchmarks open a window: all of them run under one Xvfb server, as the tests do.
bench: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDVH4_TESTS=OFF -DDVH4_BENCH=ON
	cmake --build $(RELEASE) -j $(JOBS) --target bench_all
	$(XVFB) sh -c 'for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; DVH4_DATA=$(CURDIR)/$(RELEASE)/data $$b || exit 1; done'

# Fuzzing: every libFuzzer target of tests/fuzz, FUZZTIME seconds each, from a seed corpus made of
# the generated data directory. Stops at the first crash; its input is saved in $(FUZZDIR)/crashes.
# FUZZTARGETS picks targets, e.g. `make fuzz FUZZTARGETS="tga sgi" FUZZTIME=600`.
FUZZDIR := build/fuzz
FUZZTIME ?= 60
FUZZTARGETS ?= tga sgi anyimage trs sound encode text replay settings packet savegame turnresult unitfile mod map
FUZZFLAGS ?= -max_len=1048576 -rss_limit_mb=4096 -timeout=60 -print_final_stats=1

$(FUZZDIR)/build.ninja:
	./tools/install-deps.sh clang-14 libclang-rt-14-dev
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DDVH4_FUZZ=ON -DDVH4_TESTS=OFF

fuzz: $(FUZZDIR)/build.ninja
	./tools/install-deps.sh clang-14 libclang-rt-14-dev
	cmake --build $(FUZZDIR) -j $(JOBS) --target fuzz_all
	rm -rf $(FUZZDIR)/seeds && $(FUZZDIR)/tests/fuzz/fuzz_seeds $(FUZZDIR)/data $(FUZZDIR)/seeds
	@mkdir -p $(FUZZDIR)/crashes
	@for t in $(FUZZTARGETS); do \
		mkdir -p $(FUZZDIR)/corpus/$$t; \
		echo "== fuzz_$$t for $(FUZZTIME) s (log: $(FUZZDIR)/fuzz_$$t.log)"; \
		DVH4_DATA=$(CURDIR)/$(FUZZDIR)/data $(FUZZDIR)/tests/fuzz/fuzz_$$t $(FUZZFLAGS) \
			-max_total_time=$(FUZZTIME) -close_fd_mask=1 -artifact_prefix=$(FUZZDIR)/crashes/$$t- \
			$(FUZZDIR)/corpus/$$t $(FUZZDIR)/seeds/$$t > $(FUZZDIR)/fuzz_$$t.log 2>&1 \
			|| { tail -n 60 $(FUZZDIR)/fuzz_$$t.log; echo "fuzz_$$t failed: input in $(FUZZDIR)/crashes/"; exit 1; }; \
		grep -E "stat::number_of_executed_units|Done [0-9]+ runs" $(FUZZDIR)/fuzz_$$t.log | tail -n 2; \
	done

format:
	@./tools/install-deps.sh clang-format
	git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf build
