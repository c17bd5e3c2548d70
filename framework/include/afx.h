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

#include "AfxDefs.h"
#include "AfxObject.h"
#include "AfxModuleState.h"
#include "AfxString.h"
#include "AfxSize.h"
#include "AfxPoint.h"
#include "AfxRect.h"
#include "AfxException.h"
#include "AfxFileException.h"
#include "AfxArchiveException.h"
#include "AfxFile.h"
#include "AfxStdioFile.h"
#include "AfxMemFile.h"
#include "AfxSharedFile.h"
#include "AfxOleStreamFile.h"
#include "AfxArchive.h"
#include "AfxTime.h"
#include "AfxFileStatus.h"
// Dates and times and the file finder, which MFC code also expects from afx.h.
#include "AfxOleDateTime.h"
#include "AfxFileFind.h"
