# The two entry points of the README: `make play` and `make test`; `make web`
# and `make serve-web` for the browser version.
BUILD ?= build
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test sanitize fuzz soak clean web serve-web

setup:
	@bash scripts/setup.sh

# `make test` (and so CI) turns warnings into errors; `make play` keeps what the build folder has.
WERROR_FLAG =
test: WERROR_FLAG = -DSINKHOLE_WERROR=ON

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_FLAG) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/sinkhole play $(ARGS)

# The release suite, the same suite under the sanitizers, and a 30 s run of every fuzz target.
test: build
	@bash scripts/test.sh $(BUILD)
	@bash scripts/sanitize.sh
	@bash scripts/fuzz.sh 30

# The whole suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (clang).
sanitize: setup
	@bash scripts/sanitize.sh

# Every libFuzzer target for FUZZ_SECONDS each (default 600), from its seed corpus in tests/fuzz/corpus;
# FUZZ_JOBS=N runs N processes per target, FUZZ_TARGETS="Settings Template" only those.
FUZZ_SECONDS ?= 600
fuzz: setup
	@bash scripts/fuzz.sh $(FUZZ_SECONDS)

# The long figures of the README's Reliability section: 60 kills, 500 levels in one process
# under the sanitizers and in the release build (its memory curve); 10 minutes of analytics
# file against the trace, and 20 kills of it.
soak: build
	@cd $(BUILD) && SINKHOLE_KILLS=60 SDL_AUDIODRIVER=dummy ./tests/app_tests --gtest_filter='DurabilityTest.*'
	@./$(BUILD)/tests/soak 500
	@python3 tools/check_analytics_log.py ./$(BUILD)/sinkhole --seconds 600 --kills 20
	@SANITIZE_BUILD_ONLY=1 bash scripts/sanitize.sh
	@LD_PRELOAD=$(CURDIR)/build-asan/keep_loaded.so ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp SDL_AUDIODRIVER=dummy \
	  ./build-asan/tests/soak 500
	@python3 tools/sdk_matrix.py $(BUILD)/sinkhole --jobs 3
	@python3 tools/sdk_matrix.py $(BUILD)/sinkhole --long

# The browser version in $(WEB_BUILD)/: index.html, .js, .wasm and .data.
web:
	@bash scripts/setup.sh --web
	@JOBS=$(JOBS) bash scripts/web-build.sh $(WEB_BUILD)

# Only this machine can reach it: http://127.0.0.1:$(WEB_PORT)/
serve-web: web
	@echo "serving the game on http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD) $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
