// The framework's advanced application classes: the recent-file list.
#pragma once

#include "afxwin.h"
#include "AfxRecentFileList.h"
