// Umbrella header of the MFC-compatible layer: Win32, the base types and macros MFC code expects,
// run-time classes, strings, geometry, exceptions, files and archives. Everything in Zem8 that
// reads like MFC code includes this first.
#pragma once

#ifndef UNICODE
#error "Zem8 is a Unicode build: define UNICODE and _UNICODE"
#endif

#include <windows.h>
#include <tchar.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "framework/include/AfxDefs.h"
#include "framework/include/AfxObject.h"
#include "framework/include/AfxModuleState.h"
#include "framework/include/AfxString.h"
#include "framework/include/AfxSize.h"
#include "framework/include/AfxPoint.h"
#include "framework/include/AfxRect.h"
#include "framework/include/AfxException.h"
#include "framework/include/AfxFileException.h"
#include "framework/include/AfxArchiveException.h"
#include "framework/include/AfxFile.h"
#include "framework/include/AfxStdioFile.h"
#include "framework/include/AfxMemFile.h"
#include "framework/include/AfxSharedFile.h"
#include "framework/include/AfxOleStreamFile.h"
#include "framework/include/AfxArchive.h"
#include "framework/include/AfxTime.h"
#include "framework/include/AfxFileStatus.h"
// Dates and times and the file finder, which MFC code also expects from afx.h.
#include "framework/include/AfxOleDateTime.h"
#include "framework/include/AfxFileFind.h"
