#!/usr/bin/env sh
# Prints the Windows architecture whose build the tests and `make run` use. The default is the
# 64-bit build under wine64, which every host here runs; ZEM8_TEST_ARCH=i686 picks the product's own
# 32-bit build, which needs a kernel that executes i386 programs (32-bit Wine must start).
arch=${ZEM8_TEST_ARCH:-x86_64}
if [ "$arch" = i686 ] && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "32-bit Wine cannot start on this host; ZEM8_TEST_ARCH=i686 is not possible here" >&2
    exit 1
fi
echo "$arch"
