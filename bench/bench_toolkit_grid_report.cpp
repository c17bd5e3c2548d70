// Report grid speed over 10^5 records of three text columns (50 countries, 1000 cities, unique
// names): inserting them, regrouping by one and by two columns and sorting flat by another, and
// repainting the window (800 x 600, through WM_PRINT into a memory bitmap) at the top and in the
// middle of the rows. Figures in milliseconds per operation.
#include "toolkit/grid/cells/text/VzGridCellString.h"
#include "toolkit/grid/report/VzReportGridWnd.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Fills one hidden grid with random records and times each stage on that same grid, so every stage
// starts from the state the one before it left. Insertion comes first, then the sort orders in
// table order, then two rounds of repaints. The repaints therefore show the last order applied,
// grouped by city and sorted by name. Each figure is printed as soon as it is taken.
constexpr int kRecords = 100000, kCountries = 50, kCities = 1000, kRepaints = 20;
constexpr int kWidth = 800, kHeight = 600;

using Clock = std::chrono::steady_clock;

// Pass 1 for the plain elapsed time; Repaint passes its loop count to get a mean.
double MillisecondsPer(Clock::time_point start, double nOperations)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / nOperations;
}

// The order of the names sets the sort priority, and the first nGroups of them become groups:
// City, Name with 1 groups by city and sorts by name within it.
CVzReportGridSortOrder Order(CVzReportGridWnd& grid, std::initializer_list<const wchar_t*> names, int nGroups)
{
    CVzReportGridSortOrder order;
    for (const wchar_t* name : names)
        order.InsertAt(grid.ColumnFind(name, L""), -1, true);
    order.SetGroupCount(nGroups);
    return order;
}

double Repaint(CVzReportGridWnd& grid)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would be monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kWidth, kHeight);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    const Clock::time_point start = Clock::now();
    // SendMessage returns only after the window has handled the message, so the loop times
    // finished paints.
    for (int i = 0; i < kRepaints; ++i)
        grid.SendMessage(WM_PRINT, WPARAM(hMemory), PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
    const double ms = MillisecondsPer(start, kRepaints);
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    return ms;
}

} // namespace

int main()
{
    CVzReportGridWnd grid;
    if (!grid.Create(nullptr, CRect(0, 0, kWidth, kHeight), 0, 0, WS_POPUP)) {
        std::printf("the report grid window could not be created\n");
        return 1;
    }
    for (const wchar_t* name : {L"Country", L"City", L"Name"})
        grid.ColumnRegister(name, L"", true, false)->SetExtent(200, 0);
    // The fixed seed gives the same records on every run, which keeps figures comparable.
    std::mt19937 random(11);

    Clock::time_point start = Clock::now();
    std::vector<CVzReportGridItem*> items;
    grid.ItemInsert(kRecords, items, false, false);
    CVzReportGridColumn* columns[] = {grid.ColumnFind(L"Country", L""), grid.ColumnFind(L"City", L""),
                                      grid.ColumnFind(L"Name", L"")};
    for (int i = 0; i < kRecords; ++i) {
        CString texts[3];
        // Zero padding makes text order match number order: 07 sorts before 10.
        texts[0].Format(L"Country %02u", unsigned(random() % kCountries));
        texts[1].Format(L"City %04u", unsigned(random() % kCities));
        texts[2].Format(L"Name %08u", unsigned(random()));
        for (int c = 0; c < 3; ++c)
            grid.ItemGetCell(columns[c], items[size_t(i)], RUNTIME_CLASS(CVzGridCellString))->SetText(texts[c], false);
    }
    // This time also covers making the random numbers and formatting the texts.
    std::printf("insert:                  %9.1f ms for %d records\n", MillisecondsPer(start, 1), kRecords);

    const struct
    {
        const char* name;
        std::initializer_list<const wchar_t*> columns;
        int groups;
    } regroups[] = {
        {"regroup by country:     ", {L"Country"}, 1},
        {"regroup by country+city:", {L"Country", L"City"}, 2},
        {"sort flat by name:      ", {L"Name"}, 0},
        {"regroup by city, name:  ", {L"City", L"Name"}, 1},
    };
    for (const auto& regroup : regroups) {
        start = Clock::now();
        // Building the sort order, column lookups included, falls inside the timed span.
        grid.SetSortOrder(Order(grid, regroup.columns, regroup.groups), false, false);
        std::printf("%s %9.1f ms (%d rows)\n", regroup.name, MillisecondsPer(start, 1), grid.GetRowCount());
    }
    std::printf("repaint at the top:      %9.2f ms\n", Repaint(grid));
    grid.EnsureRowVisible(grid.GetRowCount() / 2, false);
    std::printf("repaint in the middle:   %9.2f ms\n", Repaint(grid));
    grid.DestroyWindow();
    return 0;
}
