// The native theme animates only the toolkit's buttons and spin controls, only under desktop composition
// and only on Windows 2000 or later.
#include "tests/toolkit/paint/ThemeTestSupport.h"
#include "toolkit/paint/VzAnimationParameters.h"
#include "toolkit/controls/buttons/VzButton.h"
#include "toolkit/paint/themes/VzPaintManagerNativeXP.h"
#include "toolkit/controls/ranges/VzSpinWnd.h"

#include <gtest/gtest.h>

namespace {

using namespace theme_test;
using Holder = CVzPaintManager::CVzPaintManagerAutoPtr;

HRESULT WINAPI CompositionOn(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

HRESULT WINAPI CompositionOff(BOOL* pEnabled)
{
    *pEnabled = FALSE;
    return S_OK;
}

// The holder's composition answer for one test, through the entry point its binding calls.
class CompositionOverride
{
public:
    explicit CompositionOverride(bool bOn)
        : m_pfnSaved(g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled)
    {
        g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled = bOn ? CompositionOn : CompositionOff;
    }
    ~CompositionOverride() { g_PaintManagerHolder.m_dwm.m_pfnDwmIsCompositionEnabled = m_pfnSaved; }

private:
    decltype(CVzDWM::m_pfnDwmIsCompositionEnabled) m_pfnSaved;
};

TEST(ThemeNativeXPAnimationTest, SevenStepsOnlyForButtonsAndSpinsUnderComposition)
{
    // The binding answers only while its library is loaded; the fake entry point stands in for the rest.
    ASSERT_NE(g_PaintManagerHolder.m_dwm.GetModule(), nullptr);

    CVzButton button;
    CVzSpinWnd spin;
    CButton plainButton;
    CSpinButtonCtrl plainSpin;
    CWnd window;
    const struct
    {
        const char* name;
        CObject* object;
        bool animates; // under composition on Windows 2000 or later
    } objects[] = {
        {"no object", nullptr, false},    {"CVzButton", &button, true},           {"CVzSpinWnd", &spin, true},
        {"CButton", &plainButton, false}, {"CSpinButtonCtrl", &plainSpin, false}, {"CWnd", &window, false},
    };
    const struct
    {
        bool composition;
        BYTE osFlagsB;
    } systems[] = {
        {true, Holder::kOsWin2000OrLater | Holder::kOsVistaOrLater},
        {false, Holder::kOsWin2000OrLater | Holder::kOsVistaOrLater},
        {true, Holder::kOsNt4OrLater},
    };

    CVzAnimationParameters* pNone =
        CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kNoAnimation);
    CVzAnimationParameters* pSeven =
        CVzAnimationParameters::GetStandardSet(CVzAnimationParameters::kSevenSteps);
    CVzPaintManagerNativeXP theme;
    for (const auto& system : systems) {
        CompositionOverride composition(system.composition);
        OsFlagsOverride os(system.osFlagsB);
        const bool bSystemAnimates = system.composition && (system.osFlagsB & Holder::kOsWin2000OrLater);
        for (const auto& row : objects) {
            for (int nKind : {0, 1}) {
                EXPECT_EQ(theme.GetAnimationParameters(nKind, row.object, nullptr, 0),
                          bSystemAnimates && row.animates ? pSeven : pNone)
                    << row.name << ", composition " << system.composition << ", OS flags "
                    << int(system.osFlagsB) << ", kind " << nKind;
            }
        }
    }
}

} // namespace
