# Front door of the project: `make run` starts the station, `make test` runs every test,
# `make package` makes the .deb.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The Windows build (MinGW-w64 cross build, tested under Wine) has a folder of its own.
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_TEST_JOBS ?= 4

.PHONY: all deps configure build test run bench package clean windows test-windows windows-package

all: build

deps:
	@sh scripts/install-deps.sh

# WERROR=ON makes a compiler warning fail the build (the CI's build does).
WERROR ?= OFF

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DORIN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)

run: build
	@sh scripts/run-station.sh $(BUILD_DIR)

bench: build
	@sh scripts/run-bench.sh $(BUILD_DIR)

# The .deb of the station, in $(BUILD_DIR)/package/.
package: build
	@cmake --build $(BUILD_DIR) --target package

# scripts/windows-toolchain.sh prints the folder of the cross-built Qt and libsodium. The toolchain
# file is read on the first configure only, so later runs would warn that it went unused.
windows: deps
	@toolchain=$$(sh scripts/windows-toolchain.sh) && \
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja --no-warn-unused-cli -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DORIN_WINDOWS_PREFIX="$$toolchain" >/dev/null && \
	cmake --build $(WINDOWS_BUILD_DIR) --parallel $(JOBS)

test-windows: windows
	@JOBS=$(WINDOWS_TEST_JOBS) sh scripts/run-windows-tests.sh $(WINDOWS_BUILD_DIR)

# The portable zip and the installer in $(WINDOWS_BUILD_DIR)/package/, each then tried under Wine.
windows-package: windows
	@cmake --build $(WINDOWS_BUILD_DIR) --target windows-package
	@sh scripts/test-windows-package.sh $(WINDOWS_BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_BUILD_DIR)
