// Why the device database did not load. The load keeps it, and the application tells the user once
// its window stands, in words that say which file is wrong, how, and what to do about it.
#pragma once

#include "framework/include/afx.h"

enum class DbLoadFailureKind
{
    None,
    NotFound,   // in none of the places looked in
    Unreadable, // found, but the system refused to read it
    Empty,      // no bytes, or no text once deciphered
    Damaged,    // what is wrong is in the detail
};

struct DbLoadFailure
{
    DbLoadFailureKind kind = DbLoadFailureKind::None;
    // The file read; for NotFound every path looked in, one a line.
    CString path;
    // For Damaged: what is wrong, as the end of "is damaged: ...".
    CString detail;
};

// The failure as the user reads it; empty when the database loaded.
CString DescribeDbLoadFailure(const DbLoadFailure& failure);
