// LogSettings: the PC value log as the user set it up in the log rows of the meter-information view.
#pragma once

#include "framework/include/afx.h"

#include <vector>

struct LogSettings
{
    CString m_path;
    // 0 erase the file, 1 append to it, 2 a new file with a time stamp in its name.
    int m_nOnStartMode = 2;
    // All data held since the connection rather than from now on.
    bool m_bSaveFromConnect = false;
    std::vector<CString> m_values;
};
