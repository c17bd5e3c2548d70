// CConfigRoad: the meter configuration's whole road through the running program, worked from outside:
// exports the configuration to a file, changes the ABC target through its page's Set button, imports
// the file back and applies it, and checks in the simulated meter's memory image (metersim --memory)
// that the target's bytes hold the exported value again. Used by zem8drive.exe --config-road.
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
    bool Import();
    // The image as metersim last wrote it; false while it cannot be read whole.
    bool ReadImage(std::vector<unsigned char>& image) const;
    // Waits until the image's bytes at the changed offsets are those of the exported image (restored)
    // or differ from them (changed, when the offsets are still to be found).
    bool WaitForImage(bool restored, DWORD timeoutMs);
    bool FailedBecause(const char* reason) const;

    const CAppDriver& m_driver;
    std::wstring m_configFile;
    std::wstring m_memoryImage;
    std::vector<unsigned char> m_exportedImage;
    std::vector<size_t> m_changedOffsets;
    std::wstring m_exportedTarget;
};
