// The provider grid for tests that open its pop-ups for real: the menu site reads the test clock, the
// script of steps starts and ends empty, and a pop-up the exhausted script had to close fails the test.
#pragma once

#include "tests/toolkit/grid/provider/PopupSteps.h"
#include "tests/toolkit/grid/provider/ProviderGridFixture.h"
#include "toolkit/menus/site/VzPopupMenuSite.h"

class PopupGridFixture : public ProviderGridFixture
{
protected:
    void SetUp() override
    {
        ProviderGridFixture::SetUp();
        PopupSteps::g_nForcedCloses = 0;
        m_pfnOldClock = CVzPopupMenuSite::g_pfnClock;
        CVzPopupMenuSite::g_pfnClock = PopupSteps::TestClock;
    }
    void TearDown() override
    {
        EXPECT_EQ(PopupSteps::g_nForcedCloses, 0) << "a pop-up stayed open after the test's input";
        CVzPopupMenuSite::g_pfnClock = m_pfnOldClock;
        PopupSteps::StopSteps();
        ProviderGridFixture::TearDown();
    }

private:
    CVzPopupMenuSite::ClockProc m_pfnOldClock = nullptr;
};
