# Mirvel: `make run` starts the game, `make test` runs every test.
# Both install the Debian packages that are missing (as root, or through sudo), then build.
# `make install` installs the game (PREFIX, default /usr/local; DESTDIR is honoured),
# `make package` builds its Debian package, `make package-check` checks that package.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
DRAWING_BENCH_BUILD ?= build-bench-drawing
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 8
DEB_BUILD  ?= build-deb
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)

PACKAGES := cmake make g++ pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libpulse-dev qt6-translations-l10n \
            qt6-tools-dev qt6-l10n-tools \
            libgl-dev libx11-dev fonts-dejavu-core \
            xvfb xauth xdotool pulseaudio pulseaudio-utils sox at-spi2-core dbus-daemon \
            clang libclang-rt-14-dev iproute2 vde-switch vde-wirefilter \
            desktop-file-utils appstream man-db lintian dpkg-dev fakeroot shared-mime-info

.PHONY: all deps configure build test sanitize fuzz bench bench-drawing bench-files bench-net run install package package-check clean

all: build

# Installs only what is not installed yet.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    if [ "$$(id -u)" -eq 0 ]; then sudo=""; \
	    elif command -v sudo >/dev/null 2>&1; then sudo="sudo"; \
	    else echo "These Debian packages are missing:$$missing (install them as root)" >&2; exit 1; fi; \
	    $$sudo apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz

# The readers of what anyone can write under libFuzzer, each for a short fixed time
# (FUZZ_SECONDS): the debug flags (a text of the settings file), the game files (a saved game
# someone sends), the kept games, the settings file, each from seeds the program writes
# (tests/fuzz), and the network game's messages (the bytes another program sends). A crash, a
# hang or a broken promise fails it and leaves the input that caused it in $(FUZZ_BUILD).
# libFuzzer is clang's: the targets are built in a tree of their own, configured with clang++,
# on Qt's core without the Qt program.
FUZZ_TARGETS := debug_flags:corpus game_file:game-files kept_games:game-files settings:settings net_message:net-corpus

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DMIRVEL_WITH_SHELL=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(foreach target,$(FUZZ_TARGETS),$(firstword $(subst :, ,$(target)))_fuzz)
	@for target in $(FUZZ_TARGETS); do \
	    name=$${target%%:*}; seeds=$${target#*:}; \
	    rm -rf $(FUZZ_BUILD)/corpus-$$name && cp -r tests/fuzz/$$seeds $(FUZZ_BUILD)/corpus-$$name || exit 1; \
	    echo "fuzzing $$name for $(FUZZ_SECONDS) s"; \
	    (cd $(FUZZ_BUILD) && tests/$${name}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=5 -max_len=65536 \
	        -print_final_stats=1 corpus-$$name 2>$$name.log) || { tail -n 40 $(FUZZ_BUILD)/$$name.log; exit 1; }; \
	    grep -E '^stat::number_of_executed_units' $(FUZZ_BUILD)/$$name.log; \
	done

# Every test again (the table's, the window's offscreen, end to end under Xvfb, the fuzz
# corpus), built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; then the
# random-input test of the real program (RANDOM_SECONDS, its seed printed), and the soak of
# self-play games (two processes of SOAK_SECONDS, the games counted). A report of any sanitizer
# fails the run. Leaks inside system libraries are suppressed, each for its reason, in
# tests/sanitize/lsan.supp.
#
# intercept_tls_get_addr=0: the sanitizer runtime of Debian 12's GCC takes any dynamic TLS block
# that starts 16 bytes into a page for one of glibc 2.19's, reads a size from the 16 bytes
# before it, and LeakSanitizer's tracer then crashes scanning that range at exit ("Tracer caught
# signal 11"), where the block lies being all that decides it (google/sanitizers issue 1322;
# shell.KeysTest meets it once Qt Multimedia is no longer loaded at start). The dynamic TLS of
# libraries loaded at run time is then not scanned for pointers; the static TLS still is.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

RANDOM_SECONDS ?= 45
SOAK_SECONDS ?= 600

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DMIRVEL_SANITIZE=ON -DMIRVEL_WITH_SHELL=ON -DCMAKE_BUILD_TYPE=Debug \
	    -DMIRVEL_RANDOM_SECONDS=$(RANDOM_SECONDS) -DMIRVEL_SOAK_SECONDS=$(SOAK_SECONDS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE 'random|soak'
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -V -L random
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -V -L soak

# The game, started from its own folder, where the build has put its pictures and sounds.
run: build
	cd $(BUILD)/shell && ./mirvel

# The game, its data, desktop entry, icon, metainfo and manual pages under PREFIX (within
# DESTDIR when it is given): `sudo make install`, or `make install DESTDIR=stage PREFIX=/usr`.
# A tree built already is only brought up to date, not configured again, so that root's
# `sudo make install` after a build leaves no files of root's in it.
install:
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake --build $(BUILD) -j $(JOBS); \
	else $(MAKE) --no-print-directory build; fi
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, build/mirvel_<version>_<arch>.deb: built in a tree of its own with
# Debian's build flags (all its hardening, the sound module's too), the program in /usr/games
# as Debian's policy has it for games, its data in /usr/share/mirvel, its sound module in
# /usr/lib/mirvel.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	    -DCMAKE_MODULE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS) --target mirvel manual_pages package_changelog
	rm -f $(DEB_BUILD)/*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	mkdir -p $(BUILD)
	cp $(DEB_BUILD)/*.deb $(BUILD)/

# The package under lintian, then installed into this system with dpkg, started, and
# removed again.
package-check: package build
	sh tests/package/package-check.sh $(BUILD) "$(BUILD)/$$(cd $(DEB_BUILD) && ls mirvel_*.deb)"

# The benchmarks, built in Release in a tree of their own.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMIRVEL_WITH_SHELL=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# The drawing benchmark needs Qt: built in Release with the shell, in a tree of its own, and run
# on the offscreen platform.
bench-drawing: deps
	cmake -S . -B $(DRAWING_BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMIRVEL_WITH_SHELL=ON
	cmake --build $(DRAWING_BENCH_BUILD) -j $(JOBS) --target bench_drawing
	QT_QPA_PLATFORM=offscreen $(DRAWING_BENCH_BUILD)/bench/bench_drawing

# Saving and opening a game beside a plain QJsonDocument needs Qt too: built in Release with the
# shell, in the drawing benchmark's tree. Its cases take turns, five times each (the disk's sync
# varies from one write to the next), and their medians are shown; then counting a game into the
# statistics' file, the same way.
bench-files: deps
	cmake -S . -B $(DRAWING_BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMIRVEL_WITH_SHELL=ON
	cmake --build $(DRAWING_BENCH_BUILD) -j $(JOBS) --target bench_gamefile bench_statistics
	$(DRAWING_BENCH_BUILD)/bench/bench_gamefile --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
	    --benchmark_report_aggregates_only=true
	$(DRAWING_BENCH_BUILD)/bench/bench_statistics --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
	    --benchmark_report_aggregates_only=true

# A move of the network game and its answer over loopback (both sessions in one process): built
# in Release with Qt, in the drawing benchmark's tree, and its median of five runs shown.
bench-net: deps
	cmake -S . -B $(DRAWING_BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DMIRVEL_WITH_SHELL=ON
	cmake --build $(DRAWING_BENCH_BUILD) -j $(JOBS) --target bench_net
	$(DRAWING_BENCH_BUILD)/bench/bench_net --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(DRAWING_BENCH_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
