#!/usr/bin/env sh
# Prints the Windows architecture whose programs Wine can run on this host: i686 where the kernel
# executes 32-bit programs (the product's own target), else x86_64 through the 64-bit loader.
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo i686
else
    echo x86_64
fi
