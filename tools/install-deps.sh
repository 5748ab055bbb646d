#!/bin/sh
# Installs the Debian packages the build and the tests need, and any named as arguments, but only
# those that are missing.
# Runs apt-get directly as root, through sudo otherwise; stops with a clear message when neither works.
set -e

PACKAGES="build-essential cmake ninja-build pkg-config git \
libsdl1.2-dev libsdl-ttf2.0-dev libgl-dev libglu1-mesa-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xauth x11-utils xdotool openbox libgl1-mesa-dri imagemagick \
fonts-dejavu-core"
# A make target that needs more (make format: clang-format) names it on the command line.
PACKAGES="$PACKAGES $*"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" = 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null || [ -t 0 ] && command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "error: these Debian packages are missing and cannot be installed without root or sudo:$missing" >&2
    echo "Install them as root (apt-get install$missing) and run this again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || { echo "error: apt-get update failed" >&2; exit 1; }
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing || { echo "error: apt-get install failed for:$missing" >&2; exit 1; }
