/*
 * Chooses where a HID bridge comes from: the installed opener when there is one, otherwise the
 * Win32 search. The opener lives in a function-local static, so it exists before its first use.
 */
#include "sensorlink/protocols/HidBridge.h"

#include "sensorlink/protocols/Win32HidBridge.h"

namespace {

HidBridgeOpener& Opener()
{
    static HidBridgeOpener opener;
    return opener;
}

} // namespace

std::unique_ptr<CHidBridge> OpenHidBridge(USHORT vendorId, USHORT productId)
{
    if (Opener())
        return Opener()(vendorId, productId);
    return CWin32HidBridge::Find(vendorId, productId);
}

HidBridgeOpener InstallHidBridgeOpener(HidBridgeOpener opener)
{
    HidBridgeOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}
