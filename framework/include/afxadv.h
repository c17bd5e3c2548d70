// The framework's advanced application classes: the recent-file list.
#pragma once

#include "framework/include/afxwin.h"
#include "framework/include/AfxRecentFileList.h"
