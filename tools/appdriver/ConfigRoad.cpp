// CConfigRoad. Sections: the road, export, the ABC target, import, refusals, the memory image.
#include "tools/appdriver/ConfigRoad.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <cwchar>
#include <utility>

namespace {

// The program's command and control ids (app/res/AppResource.h, app/pages/res/PagesResource.h) and the
// file dialog's name box (CVzShellDialogFile::kIdNameEdit).
constexpr UINT kExportCommand = 4030;
constexpr UINT kImportCommand = 4031;
constexpr UINT kAbcPageCommand = 4034;
constexpr int kAbcTargetEdit = 5163;
constexpr int kAbcTargetSet = 1012;
constexpr int kFileNameEdit = 30722;

constexpr const wchar_t* kSaveFilterTitle = L"Items to save";
constexpr const wchar_t* kLoadFilterTitle = L"Items to load";
constexpr const wchar_t* kSaveDialogTitle = L"Save";
constexpr const wchar_t* kOpenDialogTitle = L"Open";
constexpr const wchar_t* kErrorTitle = L"Error";

constexpr DWORD kPollMs = 100;
// A step reads or writes the meter's configuration over a 19200 baud line: seconds, not minutes.
constexpr DWORD kStepTimeoutMs = 60000;
// The new target lies this far from the exported one, inside the meter's range.
constexpr double kTargetStep = 20.0;
// Two halves of 64 KB each: RAM first, then the EEPROM from kImageSize / 2 on.
constexpr size_t kImageSize = 2 * 0x10000;

// Beyond the sample meter's ABC target range (300..600 ppm) and altitude range (-500..5000 m).
constexpr const wchar_t* kRefusedTarget = L"9999";
// ExpectRefusal looks for this wording inside the box's texts, so a change of the program's
// message, even in punctuation, fails the road.
constexpr const wchar_t* kTargetRefusal =
    L"ABC Target: 9999 is out of range; the meter takes 300 to 600 ppm.";
// Left open after the name, because the value to change is a later attribute of the same element.
constexpr const char* kAltitudeWrite = "<DEVVAL name=\"Misc2_Value\"";
constexpr const char* kRefusedAltitude = "70000.000000";
constexpr const wchar_t* kFileRefusal =
    L"Misc, 2: Altitude: 70000 is out of range; the meter takes -500 to 5000.";

// A control that does not answer in time also gives an empty text, so callers cannot tell it from
// an empty control.
std::wstring ControlText(HWND control)
{
    std::wstring text;
    CAppDriver::GetControlText(control, text);
    return text;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM found)
{
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

} // namespace

CConfigRoad::CConfigRoad(const CAppDriver& driver, std::wstring configFile, std::wstring memoryImage)
    : m_driver(driver), m_configFile(std::move(configFile)), m_memoryImage(std::move(memoryImage))
{
}

// Returns false in every case, so that a step can report and leave in one statement.
bool CConfigRoad::FailedBecause(const char* reason) const
{
    std::fprintf(stderr, "zem8drive: configuration road: %s\n", reason);
    if (m_driver.FindProgramWindow(kErrorTitle) != nullptr)
        std::fprintf(stderr, "zem8drive: the program shows an error box\n");
    return false;
}

// ---- The road ----

bool CConfigRoad::Run()
{
    // The order matters, as each step uses what earlier ones left. Export writes the file and
    // keeps m_exportedImage; ChangeTarget keeps m_exportedTarget and, through WaitForImage,
    // m_changedOffsets. RefuseTarget works on the page that ChangeTarget opened. Import then
    // checks its result against those saved values, and RefuseFile makes its bad file from the
    // exported one. The first failure ends the road.
    if (!Export() || !ChangeTarget() || !RefuseTarget() || !Import() || !RefuseFile())
        return false;
    std::printf("zem8drive: configuration road: the ABC target is back at %ls in the meter's memory\n",
                m_exportedTarget.c_str());
    return true;
}

// ---- Export ----

bool CConfigRoad::Export()
{
    ::DeleteFileW(m_configFile.c_str());
    // Posted, because a send would wait for the handling, and the filter and file dialog have to
    // be answered in the meantime.
    if (!m_driver.PostCommand(kExportCommand))
        return FailedBecause("cannot post the export command");
    // The export asks for the items first and the file second; Import meets the two windows the
    // other way round.
    const HWND filter = m_driver.WaitForWindow(kSaveFilterTitle, kStepTimeoutMs);
    if (filter == nullptr)
        return FailedBecause("no item filter for the export");
    ::PostMessageW(filter, WM_COMMAND, IDOK, 0);
    const HWND dialog = m_driver.WaitForWindow(kSaveDialogTitle, kStepTimeoutMs);
    if (dialog == nullptr)
        return FailedBecause("no file dialog for the export");
    // The name has to be in the box before IDOK is posted, since the dialog acts on what the box
    // then holds.
    if (!CAppDriver::SetControlText(::GetDlgItem(dialog, kFileNameEdit), m_configFile))
        return FailedBecause("cannot name the export file");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // An old file was deleted at the start, so one found here comes from this export. Its presence
    // alone does not end the wait: the dialog must be gone and the window thread must answer
    // again.
    for (DWORD waited = 0; waited <= kStepTimeoutMs; waited += kPollMs) {
        if (::GetFileAttributesW(m_configFile.c_str()) != INVALID_FILE_ATTRIBUTES &&
            m_driver.FindProgramWindow(kSaveDialogTitle) == nullptr &&
            m_driver.WaitUntilResponsive(kStepTimeoutMs))
            break;
        ::Sleep(kPollMs);
    }
    if (::GetFileAttributesW(m_configFile.c_str()) == INVALID_FILE_ATTRIBUTES)
        return FailedBecause("the export wrote no file");
    // Reading the configuration writes nothing: the image now is the exported state.
    if (!ReadImage(m_exportedImage))
        return FailedBecause("cannot read the meter's memory image");
    std::printf("zem8drive: configuration exported\n");
    return true;
}

// ---- The ABC target ----

bool CConfigRoad::ChangeTarget()
{
    // Sent rather than posted, so the command has been handled before the search for the page's
    // controls begins.
    if (!m_driver.SendCommand(kAbcPageCommand, kStepTimeoutMs))
        return FailedBecause("the ABC page command was not handled");
    HWND edit = nullptr;
    for (DWORD waited = 0; waited <= kStepTimeoutMs && edit == nullptr; waited += kPollMs) {
        edit = m_driver.FindVisibleControl(kAbcTargetEdit, L"Edit");
        // A disabled or empty edit counts as not found yet and is set back to null, which keeps
        // the loop going. Its text is about to be kept as the exported target, so it must hold a
        // value.
        if (edit != nullptr && (!::IsWindowEnabled(edit) || ControlText(edit).empty()))
            edit = nullptr;
        if (edit == nullptr)
            ::Sleep(kPollMs);
    }
    if (edit == nullptr)
        return FailedBecause("the ABC page shows no writable target");
    // Kept as text, because Import later compares it with the field character by character.
    m_exportedTarget = ControlText(edit);
    wchar_t* end = nullptr;
    const double exported = std::wcstod(m_exportedTarget.c_str(), &end);
    // wcstod leaves end at the start when it could read no number. Text after a number is
    // accepted: "400 ppm" would give 400.
    if (end == m_exportedTarget.c_str()) {
        std::fprintf(stderr, "zem8drive: the ABC target shows \"%ls\"\n", m_exportedTarget.c_str());
        return FailedBecause("the ABC target is not a number");
    }
    wchar_t changed[32] = {};
    // %g writes no trailing zeros: a shown 400 becomes 420 and is typed as "420". The same text is
    // expected back from the page after the click.
    std::swprintf(changed, 32, L"%g", exported + kTargetStep);
    // Setting the text sends the edit's change notes: the page enables the row's Set button.
    if (!CAppDriver::SetControlText(edit, changed))
        return FailedBecause("cannot type the new target");
    HWND set = nullptr;
    for (DWORD waited = 0; waited <= kStepTimeoutMs && set == nullptr; waited += kPollMs) {
        set = m_driver.FindVisibleControl(kAbcTargetSet, L"Button");
        // The button can be visible before it is enabled, so a disabled one is dropped and looked
        // up again at the next poll.
        if (set != nullptr && !::IsWindowEnabled(set))
            set = nullptr;
        if (set == nullptr)
            ::Sleep(kPollMs);
    }
    if (set == nullptr)
        return FailedBecause("typing the target did not enable its Set button");
    if (!CAppDriver::PostClick(set))
        return FailedBecause("cannot click the Set button");
    // Waits for the change in the memory image, not just on the page, and fills m_changedOffsets,
    // which Import needs to recognize the restored state.
    if (!WaitForImage(false, kStepTimeoutMs))
        return FailedBecause("the new target did not reach the meter's memory");
    // The page shows what the meter took, and the row is done with.
    if (!m_driver.WaitUntilResponsive(kStepTimeoutMs) || ControlText(edit) != changed ||
        ::IsWindowEnabled(set))
        return FailedBecause("the page does not show the target it set");
    std::printf("zem8drive: ABC target changed from %ls to %ls; the meter's EEPROM changed at",
                m_exportedTarget.c_str(), changed);
    // Offsets count from the start of the whole image; taking off the first half gives the EEPROM
    // address, so 0x10034 prints as 0x0034.
    for (size_t offset : m_changedOffsets)
        std::printf(" 0x%04zx", offset - kImageSize / 2);
    std::printf("\n");
    return true;
}

// ---- Import ----

bool CConfigRoad::Import()
{
    // Posted for the same reason as in Export: two windows have to be answered while the command
    // runs.
    if (!m_driver.PostCommand(kImportCommand))
        return FailedBecause("cannot post the import command");
    const HWND dialog = m_driver.WaitForWindow(kOpenDialogTitle, kStepTimeoutMs);
    if (dialog == nullptr)
        return FailedBecause("no file dialog for the import");
    if (!CAppDriver::SetControlText(::GetDlgItem(dialog, kFileNameEdit), m_configFile))
        return FailedBecause("cannot name the import file");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    const HWND filter = m_driver.WaitForWindow(kLoadFilterTitle, kStepTimeoutMs);
    if (filter == nullptr)
        return FailedBecause("no item filter for the import");
    ::PostMessageW(filter, WM_COMMAND, IDOK, 0);
    // Compares just the bytes that ChangeTarget saw change, so other differences in the EEPROM do
    // not hold up the import.
    if (!WaitForImage(true, kStepTimeoutMs))
        return FailedBecause("applying the file did not bring the target back in the meter's memory");
    // The bytes can be back while the program is still busy, so its answer is awaited before
    // looking for an error box.
    if (!m_driver.WaitUntilResponsive(kStepTimeoutMs) || m_driver.FindProgramWindow(kErrorTitle) != nullptr)
        return FailedBecause("applying the file did not end cleanly");
    // The apply ends with a refresh of what the pages show.
    const HWND edit = m_driver.FindVisibleControl(kAbcTargetEdit, L"Edit");
    bool shown = false;
    for (DWORD waited = 0; waited <= kStepTimeoutMs && !shown; waited += kPollMs) {
        // The field may still show the changed target for a while, so it is read again at each
        // poll until it equals the exported text.
        shown = edit != nullptr && ControlText(edit) == m_exportedTarget;
        if (!shown)
            ::Sleep(kPollMs);
    }
    if (!shown)
        return FailedBecause("the ABC page does not show the applied target");
    std::printf("zem8drive: configuration imported and applied\n");
    return true;
}

// ---- Refusals ----

bool CConfigRoad::ExpectRefusal(const wchar_t* message, const wchar_t* pictureSuffix)
{
    // The box belongs to the program's process and is found by its title; the caller has already
    // set off the action that should raise it.
    const HWND box = m_driver.WaitForWindow(kErrorTitle, kStepTimeoutMs);
    if (box == nullptr)
        return FailedBecause("no error box for a value the meter cannot take");
    // The box's texts are its static children; the message is one of them.
    std::vector<HWND> children;
    ::EnumChildWindows(box, &CollectChild, reinterpret_cast<LPARAM>(&children));
    std::wstring said;
    for (HWND child : children) {
        // The message may be part of a longer text, and the whole text is kept for the report. If
        // no child contains it, said stays empty, which is the failure tested below.
        if (ControlText(child).find(message) != std::wstring::npos)
            said = ControlText(child);
    }
    // The suffix replaces the extension: meter.QJC gives meter_refused_target.bmp. A name without
    // a dot is kept whole.
    std::wstring picture = m_configFile.substr(0, m_configFile.rfind(L'.')) + pictureSuffix;
    // The picture is taken before the box is dismissed, as it copies the screen. A failed picture
    // is reported but does not fail the step.
    if (!m_driver.CaptureToBmp(picture))
        std::fprintf(stderr, "zem8drive: cannot picture the error box\n");
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    // Tested after IDOK was posted, so a box with the wrong text is told to close as well.
    if (said.empty()) {
        std::fprintf(stderr, "zem8drive: the error box does not say \"%ls\"\n", message);
        return FailedBecause("the refusal does not name the field and its range");
    }
    for (DWORD waited = 0; waited <= kStepTimeoutMs && m_driver.FindProgramWindow(kErrorTitle) != nullptr;
         waited += kPollMs)
        ::Sleep(kPollMs);
    // The loop also ends when its time runs out, so the box is looked up again. The program must
    // answer before the caller reads fields and memory.
    if (m_driver.FindProgramWindow(kErrorTitle) != nullptr || !m_driver.WaitUntilResponsive(kStepTimeoutMs))
        return FailedBecause("the error box did not close");
    std::printf("zem8drive: refused with \"%ls\"\n", said.c_str());
    return true;
}

bool CConfigRoad::RefuseTarget()
{
    const HWND edit = m_driver.FindVisibleControl(kAbcTargetEdit, L"Edit");
    const HWND set = m_driver.FindVisibleControl(kAbcTargetSet, L"Button");
    std::vector<unsigned char> before;
    // The image is read afresh, since the meter now holds the changed target and m_exportedImage
    // would not match.
    if (edit == nullptr || set == nullptr || !ReadImage(before))
        return FailedBecause("the ABC target row is gone");
    // The value in force before the typing; the field must return to it once the refusal is
    // dismissed.
    const std::wstring meterTarget = ControlText(edit);
    if (!CAppDriver::SetControlText(edit, kRefusedTarget))
        return FailedBecause("cannot type the refused target");
    // ChangeTarget ended with this button disabled, so its becoming enabled shows that the page
    // noticed the typed text.
    for (DWORD waited = 0; waited <= kStepTimeoutMs && !::IsWindowEnabled(set); waited += kPollMs)
        ::Sleep(kPollMs);
    if (!::IsWindowEnabled(set) || !CAppDriver::PostClick(set))
        return FailedBecause("cannot click the Set button for the refused target");
    if (!ExpectRefusal(kTargetRefusal, L"_refused_target.bmp"))
        return false;
    if (ControlText(edit) != meterTarget)
        return FailedBecause("the target field does not show the meter's value again");
    // Checked after the box has closed and the program has answered, so that the handling of the
    // click is over.
    if (!SettingsUnchangedFrom(before))
        return FailedBecause("the refused target reached the meter's memory");
    return true;
}

bool CConfigRoad::RefuseFile()
{
    std::string text;
    // Binary mode keeps line ends and other bytes as exported. A file that cannot be opened leaves
    // the text empty, and the search below then fails.
    if (FILE* file = _wfopen(m_configFile.c_str(), L"rb")) {
        char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, read);
        std::fclose(file);
    }
    // Each search starts where the one before ended, and a miss is passed on as npos, so one test
    // at the end covers the three.
    const size_t write = text.find(kAltitudeWrite);
    const size_t y = write == std::string::npos ? write : text.find(" y=\"", write);
    const size_t end = y == std::string::npos ? y : text.find('"', y + 4);
    if (end == std::string::npos)
        return FailedBecause("the exported file holds no altitude");
    // y + 4 skips the space, the y, the equals sign and the opening quote. Just the characters
    // between the quotes change: y="120.0" becomes y="70000.000000".
    text.replace(y + 4, end - (y + 4), kRefusedAltitude);
    // A separate file beside the export, which stays unchanged: meter.QJC gives
    // meter_out_of_range.QJC.
    const std::wstring edited = m_configFile.substr(0, m_configFile.rfind(L'.')) + L"_out_of_range.QJC";
    FILE* file = _wfopen(edited.c_str(), L"wb");
    const bool written = file != nullptr && std::fwrite(text.data(), text.size(), 1, file) == 1;
    if (file != nullptr)
        std::fclose(file);
    // Taken before the import is started, so a later difference in the EEPROM half can be laid to
    // the refused file.
    std::vector<unsigned char> before;
    if (!written || !ReadImage(before))
        return FailedBecause("cannot write the edited file");

    if (!m_driver.PostCommand(kImportCommand))
        return FailedBecause("cannot post the import command");
    const HWND dialog = m_driver.WaitForWindow(kOpenDialogTitle, kStepTimeoutMs);
    if (dialog == nullptr || !CAppDriver::SetControlText(::GetDlgItem(dialog, kFileNameEdit), edited))
        return FailedBecause("cannot name the edited file to import");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // The error box is expected right after the file dialog, where Import would meet the item
    // filter.
    if (!ExpectRefusal(kFileRefusal, L"_refused_file.bmp"))
        return false;
    // The refusal has to come before the choice of items; a filter on the screen means that the
    // program went on with the file.
    if (m_driver.FindProgramWindow(kLoadFilterTitle) != nullptr)
        return FailedBecause("the refused file was offered for loading");
    // On failure the edited file stays on disk; it is deleted just after this last check.
    if (!SettingsUnchangedFrom(before))
        return FailedBecause("the refused file reached the meter's memory");
    ::DeleteFileW(edited.c_str());
    return true;
}

// ---- The memory image ----

bool CConfigRoad::SettingsUnchangedFrom(const std::vector<unsigned char>& image) const
{
    std::vector<unsigned char> now;
    // Compares the EEPROM half alone, because RAM can change with no setting touched. The given
    // image must be a full one from ReadImage, or the comparison would run past its end.
    return ReadImage(now) &&
           std::equal(now.begin() + kImageSize / 2, now.end(), image.begin() + kImageSize / 2);
}

bool CConfigRoad::ReadImage(std::vector<unsigned char>& image) const
{
    FILE* file = _wfopen(m_memoryImage.c_str(), L"rb");
    if (file == nullptr)
        return false;
    image.assign(kImageSize, 0);
    // Asks for the whole size as one item, so a file shorter than 131072 bytes gives false;
    // anything beyond that size is not read. After false the contents of image must not be used.
    const bool whole = std::fread(image.data(), image.size(), 1, file) == 1;
    std::fclose(file);
    return whole;
}

bool CConfigRoad::WaitForImage(bool restored, DWORD timeoutMs)
{
    std::vector<unsigned char> image;
    for (DWORD waited = 0; waited <= timeoutMs && m_driver.IsFrameAlive(); waited += kPollMs) {
        // A failed read is no error here; the next poll tries again until the time is up or the
        // window is gone.
        if (ReadImage(image)) {
            if (!restored) {
                // The configuration lives in the EEPROM; the RAM also holds values the meter derives.
                m_changedOffsets.clear();
                // The list is cleared and rebuilt at each poll against the exported image, so it
                // holds the differences of one single reading.
                for (size_t offset = kImageSize / 2; offset < image.size(); ++offset) {
                    if (image[offset] != m_exportedImage[offset])
                        m_changedOffsets.push_back(offset);
                }
                if (!m_changedOffsets.empty())
                    return true;
            } else {
                bool same = true;
                // Needs the offsets of an earlier successful call with restored false; an empty
                // list would count as restored at once. A byte that went from 0x90 to 0xA4 must
                // read 0x90 again.
                for (size_t offset : m_changedOffsets)
                    same = same && image[offset] == m_exportedImage[offset];
                if (same)
                    return true;
            }
        }
        ::Sleep(kPollMs);
    }
    return false;
}
