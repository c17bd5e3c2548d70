// Resource ids of the resizable-dialog tests.
#pragma once

// Numbers the dialog templates from 100 and their controls from 1001, so that tests can name them.
#define IDD_RESIZABLE 100
#define IDD_FIXED 101
#define IDD_OUTER 102
#define IDD_PAGE 103

#define IDC_LABEL 1001
#define IDC_NAME 1002
#define IDC_LIST 1003
#define IDC_CENTRE 1004
#define IDC_FIRST 1010
#define IDC_LAST 1011
#define IDC_PAGE_FIRST 1020
#define IDC_PAGE_SECOND 1021
