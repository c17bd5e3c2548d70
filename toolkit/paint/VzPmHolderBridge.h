// The bridge of an object that follows the global theme: it registers with the global holder and
// paints with whatever theme the holder has installed. Windowless unless a class names its window.
#pragma once

#include "toolkit/paint/VzPmBridge.h"

class CVzPmHolderBridge : public CVzPmBridge
{
public:
    void RegisterBridge(bool bAtTail) override;
    void UnregisterBridge() override;
    HWND GetBridgeWindow() const override;
    CVzPaintManager* GetBridgePaintManager() override;
};
