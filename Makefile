# The two entry points of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test clean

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

test: build
	@bash scripts/test.sh $(BUILD)

clean:
	rm -rf $(BUILD)
