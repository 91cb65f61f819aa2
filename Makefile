# The two entry points of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test sanitize fuzz clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/sinkhole play $(ARGS)

test: build
	@bash scripts/test.sh $(BUILD)

# The whole suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (clang).
sanitize: setup
	@bash scripts/sanitize.sh

# Every libFuzzer target for FUZZ_SECONDS each (default 600), from its seed corpus in tests/fuzz/corpus.
FUZZ_SECONDS ?= 600
fuzz: setup
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
