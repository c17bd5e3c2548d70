// CConfigRoad: the meter configuration's whole road through the running program, worked from outside:
// exports the configuration to a file, changes the ABC target through its page's Set button, imports
// the file back and applies it, and checks in the simulated meter's memory image (metersim --memory)
// that the target's bytes hold the exported value again. On the way it offers a target and a file
// the meter cannot take: each must be refused with its field and range, leave the meter's memory as
// it was and the page showing the meter's value; their error boxes are pictured beside the file.
// Used by zem8drive.exe --config-road.
#pragma once

#include "tools/appdriver/AppDriver.h"

#include <string>
#include <vector>

class CConfigRoad
{
public:
    // Both paths as the program and the driver see them (Windows paths).
    CConfigRoad(const CAppDriver& driver, std::wstring configFile, std::wstring memoryImage);

    // Walks the road; false, with what went wrong on stderr, when a step failed.
    bool Run();

private:
    bool Export();
    bool ChangeTarget();
    bool RefuseTarget();
    bool Import();
    bool RefuseFile();
    // Waits for the error box, checks that it says the text, keeps its picture under the name's
    // suffix and closes it.
    bool ExpectRefusal(const wchar_t* message, const wchar_t* pictureSuffix);
    // The image as metersim last wrote it; false while it cannot be read whole.
    bool ReadImage(std::vector<unsigned char>& image) const;
    // Waits until the image's bytes at the changed offsets are those of the exported image (restored)
    // or differ from them (changed, when the offsets are still to be found).
    bool WaitForImage(bool restored, DWORD timeoutMs);
    // Whether the settings (the image's EEPROM half) are those of the image.
    bool SettingsUnchangedFrom(const std::vector<unsigned char>& image) const;
    bool FailedBecause(const char* reason) const;

    const CAppDriver& m_driver;
    std::wstring m_configFile;
    std::wstring m_memoryImage;
    std::vector<unsigned char> m_exportedImage;
    std::vector<size_t> m_changedOffsets;
    std::wstring m_exportedTarget;
};
