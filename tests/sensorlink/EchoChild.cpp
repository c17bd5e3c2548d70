// A child program for the RunChildProcess tests: copies its standard input to its standard output
// and writes as many bytes again to its standard error, chunk by chunk, so that a parent that does not
// serve all three pipes at once deadlocks. An argument sets the exit code.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(input, chunk, sizeof(chunk), &read, nullptr) && read > 0) {
        DWORD written = 0;
        if (!WriteFile(error, chunk, read, &written, nullptr) ||
            !WriteFile(output, chunk, read, &written, nullptr))
            return 100;
    }
    return argc > 1 ? std::atoi(argv[1]) : 0;
}
