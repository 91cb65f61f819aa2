# The two entry points of the README: `make play` and `make test`; `make web`
# and `make serve-web` for the browser version.
BUILD ?= build
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test clean web serve-web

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
