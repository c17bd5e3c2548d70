// Shared by the page tests: a shown top-level host for a page, the QV210 sample meter with values on
// every page, a recorder of the message boxes the pages show, and the pictures of the pages.
#pragma once

#include "tests/meter/MeterTestSupport.h"

#include "framework/include/afxwin.h"

#include <string>
#include <vector>

namespace pagestest {

// A plain top-level window that a page is a child of.
class CPageHost : public CWnd
{
public:
    bool CreateShown(int width, int height);
};

// The QV210 with CO2 450 ppm, 21.5 degrees, both CO2 overrides off, ABC on every 24 h towards
// 400 ppm after 5 h, FRAC value 7 in mode 1 with static value 30.
std::unique_ptr<CDeviceMmAny> MakeQv210();

// Records the texts of the message boxes instead of showing them, for its lifetime.
class CMessageRecorder
{
public:
    CMessageRecorder();
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    static std::vector<std::string>& Texts();
};

// Types text into a control (the edit announces the update as typing does) and clicks buttons the way
// a click reaches the page: the notification to the parent.
void TypeText(CWnd& page, int id, const wchar_t* text);
void Click(CWnd& page, int id);
// A radio button the user clicks: it becomes the checked one of its group and tells the page.
void ClickRadio(CWnd& page, int id, std::initializer_list<int> group);
bool Enabled(const CWnd& page, int id);
bool Checked(const CWnd& page, int id);
void SetChecked(CWnd& page, int id, bool bChecked);
std::string Text(const CWnd& page, int id);

// What the screen shows of the window, as a PNG under the build tree's tests/app/pages.
void WriteScreenPng(HWND hWnd, const std::string& name);

} // namespace pagestest
