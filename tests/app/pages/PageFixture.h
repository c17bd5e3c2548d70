// A page of type Page created on a shown host, with the meter functions told every event the way the
// frame tells them before the page.
#pragma once

#include "meter/MeterFunctions.h"
#include "tests/app/pages/PagesTestSupport.h"
#include "tests/support/WindowTestHarness.h"

namespace pagestest {

constexpr LPARAM kCheck = 0x3217;

template <class Page, UINT templateId, int width, int height>
class PageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateShown(width, height));
        ASSERT_TRUE(page.Create(templateId, &host));
        page.ShowWindow(SW_SHOW);
        WindowTest::PumpUntilIdle();
    }
    void TearDown() override
    {
        page.DestroyWindow();
        host.DestroyWindow();
        GetMeterFunctions().OnMeterState(CAnyCalib::kEventConnectionLost);
    }

    void Event(int code, LPARAM check = kCheck)
    {
        GetMeterFunctions().OnMeterState(code);
        page.OnMeterState(WPARAM(code), check);
        WindowTest::PumpUntilIdle();
    }

    CPageHost host;
    Page page;
};

} // namespace pagestest
