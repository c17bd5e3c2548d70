/*
 * Runs real programs through RunChildProcess and CGraphvizRenderer and checks what comes back.
 * Both return an error text that is empty on success and put the program's output into a byte
 * vector. The process tests need the echo child in the directory of the test program; given the
 * argument 3 it must end with that exit code. The GIF and syntax error tests need an installed
 * Graphviz, while the last one names programs that do not exist.
 */
#include "sensorlink/ChildProcess.h"
#include "sensorlink/GraphvizRenderer.h"
#include "tests/sensorlink/TestPrinters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The echo child lies beside this test program.
CString EchoChildCommand(const wchar_t* arguments)
{
    // GetModuleFileNameW returns the buffer size when the path is cut short, hence the test for
    // less than MAX_PATH.
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    return FormatString(L"\"%ssensorlink_echo_child.exe\" %s", PathDirectory(path).GetString(), arguments);
}

} // namespace

// Far more than any pipe buffers: writing all input before reading would block for ever.
TEST(ChildProcessTest, PumpsInputOutputAndErrorTogether)
{
    std::string text;
    for (int line = 0; text.size() < 1'000'000; ++line)
        text += "line " + std::to_string(line) + "\n";
    // The byte put in beforehand must be gone afterwards: output is replaced, not appended to.
    std::vector<BYTE> output = {0xEE};
    const CString error = RunChildProcess(EchoChildCommand(L""), AnsiToText(text), output);
    EXPECT_TRUE(error.IsEmpty()) << TextToAnsi(error);
    ASSERT_EQ(text.size(), output.size());
    EXPECT_TRUE(std::equal(text.begin(), text.end(), output.begin()));
}

TEST(ChildProcessTest, FailuresAreReported)
{
    std::vector<BYTE> output;
    const CString failed = RunChildProcess(EchoChildCommand(L"3"), L"oops", output);
    EXPECT_EQ(0, failed.Find(L"The program ended with exit code 3")) << TextToAnsi(failed);
    EXPECT_GT(failed.Find(L"oops"), 0) << "the error output explains the failure";

    EXPECT_EQ(CString(L"Could not create process"),
              RunChildProcess(L"zem8-no-such-program.exe", L"", output));
    EXPECT_EQ(CString(L"cmdLine too long"), RunChildProcess(CString(L'x', 1017), L"", output));
    // No failure above, whether before or after the start of the program, may leave bytes in the
    // output.
    EXPECT_TRUE(output.empty());
}

TEST(GraphvizRendererTest, RendersAGif)
{
    std::vector<BYTE> gif;
    const CString error = CGraphvizRenderer().RenderGif(L"digraph { Input -> Block1 -> Output }", gif);
    ASSERT_TRUE(error.IsEmpty()) << TextToAnsi(error);
    ASSERT_GT(gif.size(), 6u);
    EXPECT_EQ("GIF8", std::string(gif.begin(), gif.begin() + 4));
}

TEST(GraphvizRendererTest, BadDiagramTextGivesTheRenderersError)
{
    std::vector<BYTE> gif;
    const CString error = CGraphvizRenderer().RenderGif(L"digraph { -> }", gif);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_GT(error.Find(L"syntax"), 0) << TextToAnsi(error);
    EXPECT_TRUE(gif.empty());
}

TEST(GraphvizRendererTest, MissingRendererSaysSo)
{
    std::vector<BYTE> gif;
    const CString error =
        CGraphvizRenderer(L"zem8-no-such-dot.exe", L"zem8-no-such-dot").RenderGif(L"digraph { a }", gif);
    EXPECT_EQ(0, error.Find(L"Graphviz is not installed")) << TextToAnsi(error);
    EXPECT_TRUE(gif.empty());
}
