// IVzRibbonComposition: the ribbon bar's narrow door to desktop composition, the five calls its
// caption needs. The product answers through the theme holder's binding of the system's calls; a test
// hands the bar its own answers, since a system without composition never takes the bar's glass paths.
#pragma once

#include <windows.h>

#include <uxtheme.h>

class IVzRibbonComposition
{
public:
    virtual ~IVzRibbonComposition() = default;
    virtual bool IsCompositionEnabled() = 0;
    // The composition's default handling of a window message; false when it does not answer.
    virtual bool DefWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT& lResult) = 0;
    // The bounds of the caption buttons the system draws, in the window's coordinates; false when unknown.
    virtual bool GetCaptionButtonBounds(HWND hWnd, RECT& rcBounds) = 0;
    virtual bool ExtendFrameIntoClientArea(HWND hWnd, const MARGINS& margins) = 0;
    virtual bool SetWindowAttribute(HWND hWnd, DWORD dwAttribute, const void* pValue, DWORD cbValue) = 0;

    // The system's answers.
    static IVzRibbonComposition& stat_System();
};
