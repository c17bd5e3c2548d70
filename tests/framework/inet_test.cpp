// CInternetSession::OpenURL against a loopback HTTP server that this test runs on a thread of its
// own: a small text file read by lines, a 1 MB file read in pieces as the database update does,
// an error status, and connections and URLs that must fail with CInternetException.
#include <winsock2.h>

#include "framework/include/afx.h"
#include "framework/include/AfxWinThread.h"
#include "framework/include/afxinet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Covers the line ends the reader must handle: "\r\n", a bare "\n", an empty line, and a last line
// with no end. It is 24 bytes without the terminating zero.
constexpr char kSmallBody[] = "line one\r\nline two\n\nlast";
constexpr size_t kBigSize = 1024 * 1024;
constexpr wchar_t kAgent[] = L"Zem8 loopback test";

// Builds the same bytes on every call, so the server and the test can each make the body and
// compare. The term i / 251 shifts the pattern: bytes 2048 apart agree in i * 7 modulo 256 but
// differ by 8 or 9 in that term, so a lost or repeated 2048-byte piece shows up.
std::string BigBody()
{
    std::string body(kBigSize, '\0');
    for (size_t i = 0; i < kBigSize; ++i)
        body[i] = char((i * 7 + i / 251) & 0xFF);
    return body;
}

// Serves GET requests on 127.0.0.1 at a port the system picks, one connection at a time, until the
// listening socket is closed. Each response closes its connection.
class CLoopbackServer
{
public:
    CLoopbackServer()
    {
        WSADATA data;
        m_bStarted = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
        m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof(address);
        // The zero port left in address lets the system choose one, and getsockname then writes
        // the chosen port back into address. Any failure returns with m_pThread still null, which
        // IsRunning reports; the destructor still runs and cleans up.
        if (m_listener == INVALID_SOCKET || ::bind(m_listener, (sockaddr*)&address, sizeof(address)) != 0 ||
            ::listen(m_listener, SOMAXCONN) != 0 || ::getsockname(m_listener, (sockaddr*)&address, &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started suspended so that m_bAutoDelete is cleared before the thread can end. Otherwise
        // the thread object could delete itself, and the destructor would wait on and delete freed
        // memory. m_port is already set at this point.
        m_pThread = AfxBeginThread(ServeThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        if (m_pThread != nullptr) {
            m_pThread->m_bAutoDelete = FALSE;
            m_pThread->ResumeThread();
        }
    }

    // The order matters. Closing the listener makes the accept in ServeThread fail, which is the
    // thread's only way out; then the thread is joined and its object deleted, and Winsock is
    // released last, when no socket call can still be running.
    ~CLoopbackServer()
    {
        ::closesocket(m_listener);
        if (m_pThread != nullptr) {
            ::WaitForSingleObject(m_pThread->m_hThread, INFINITE);
            delete m_pThread;
        }
        if (m_bStarted)
            ::WSACleanup();
    }

    bool IsRunning() const { return m_pThread != nullptr; }

    CString Url(const char* path) const
    {
        CString url;
        // In a wide format %S takes a narrow string, which lets callers pass path as plain char
        // text. The path must begin with a slash, since none is added after the port.
        url.Format(L"http://127.0.0.1:%u%S", unsigned(m_port), path);
        return url;
    }

    // The head of the last request, read after the response was received.
    std::string LastRequest() const { return m_lastRequest; }

private:
    // Runs until accept fails. Connections are served one after another on this thread, so a
    // client that connects but sends no full request holds up the ones after it.
    static UINT AFX_CDECL ServeThread(LPVOID pParam)
    {
        auto* server = static_cast<CLoopbackServer*>(pParam);
        for (;;) {
            SOCKET connection = ::accept(server->m_listener, nullptr, nullptr);
            if (connection == INVALID_SOCKET)
                return 0;
            server->Serve(connection);
            ::closesocket(connection);
        }
    }

    void Serve(SOCKET connection)
    {
        std::string request;
        char buffer[1024];
        // The request head may arrive in several pieces, so the whole text gathered so far is
        // searched for the blank line that ends it. A piece boundary inside "\r\n\r\n" is
        // therefore no problem.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int received = ::recv(connection, buffer, sizeof(buffer), 0);
            // Zero means the client closed its side, a negative value an error. Either way no
            // reply is sent, m_lastRequest keeps its old value, and ServeThread closes the
            // connection.
            if (received <= 0)
                return;
            request.append(buffer, size_t(received));
        }
        m_lastRequest = request;
        // Takes the text between the first two spaces. For "GET /small.txt HTTP/1.1" the first
        // space is at 3, so pathStart is 4; the next is at 14, which gives the 10 characters
        // "/small.txt".
        const size_t pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        if (path == "/small.txt")
            Respond(connection, "200 OK", kSmallBody);
        else if (path == "/big.bin")
            Respond(connection, "200 OK", BigBody());
        else
            Respond(connection, "404 Not Found", "no such file");
    }

    static void Respond(SOCKET connection, const char* status, const std::string& body)
    {
        std::string response = std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/octet-stream" +
                               "\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;
        // send may accept only part of the data, above all for the 1 MB body, so the loop goes on
        // from the first unsent byte. It gives up without a word if the client has gone.
        for (size_t sent = 0; sent < response.size();) {
            const int count = ::send(connection, response.data() + sent, int(response.size() - sent), 0);
            if (count <= 0)
                return;
            sent += size_t(count);
        }
        ::shutdown(connection, SD_SEND);
    }

    bool m_bStarted = false;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    CWinThread* m_pThread = nullptr;
    // Written by the server thread before it sends the reply, so a test reads it only once its
    // response has come in.
    std::string m_lastRequest;
};

// A loopback port with nothing listening: bound once to learn a free number, then closed.
unsigned short ClosedPort()
{
    SOCKET probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ::bind(probe, (sockaddr*)&address, sizeof(address));
    ::getsockname(probe, (sockaddr*)&address, &length);
    ::closesocket(probe);
    // address still holds the port that getsockname stored, although the socket is closed by now.
    return ntohs(address.sin_port);
}

class InternetSessionTest : public testing::Test
{
protected:
    // A proxy configured on the machine must not catch requests to the loopback server.
    CInternetSession m_session{kAgent, 1, INTERNET_OPEN_TYPE_DIRECT};
    // Declared after the session, so it is destroyed first: the server thread has ended before the
    // session goes.
    CLoopbackServer m_server;

    // The caller owns the returned file and must delete it. A failure to connect arrives as a
    // CInternetException from OpenURL, not as a null result.
    CHttpFile* Open(const char* path)
    {
        // The reload and no-cache flags make each request reach the server instead of being
        // answered from the WinINet cache.
        CStdioFile* file = m_session.OpenURL(m_server.Url(path), 1,
                                             INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE |
                                                 INTERNET_FLAG_TRANSFER_BINARY);
        EXPECT_TRUE(file->IsKindOf(RUNTIME_CLASS(CHttpFile)));
        return static_cast<CHttpFile*>(file);
    }
};

// Answers the WinINet error of the CInternetException the call throws, or 0 when it throws none.
template <typename Function>
DWORD InternetErrorOf(Function function)
{
    try {
        function();
    } catch (CInternetException* e) {
        // The code is copied out first because Delete frees the exception.
        const DWORD error = e->m_dwError;
        e->Delete();
        return error;
    }
    return 0;
}
} // namespace

TEST_F(InternetSessionTest, SmallFileReadsByLines)
{
    ASSERT_TRUE(m_server.IsRunning());
    CHttpFile* file = Open("/small.txt");
    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    CString length;
    EXPECT_TRUE(file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, length));
    EXPECT_EQ(CStringA(length), std::to_string(sizeof(kSmallBody) - 1).c_str());

    const wchar_t* expectedLines[] = {L"line one", L"line two", L"", L"last"};
    CString line;
    for (const wchar_t* expected : expectedLines) {
        ASSERT_TRUE(file->ReadString(line)) << CStringA(expected).GetString();
        EXPECT_STREQ(line, expected);
    }
    EXPECT_FALSE(file->ReadString(line));
    // The position counts bytes of the body, including the line ends that ReadString left out of
    // the lines: 24 in all.
    EXPECT_EQ(file->GetPosition(), sizeof(kSmallBody) - 1);
    file->Close();
    delete file;

    const std::string request = m_server.LastRequest();
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(request.rfind("GET /small.txt HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("User-Agent: Zem8 loopback test\r\n"), std::string::npos) << request;
}

TEST_F(InternetSessionTest, LineFormAndReadMixKeepTheirPlace)
{
    CHttpFile* file = Open("/small.txt");
    wchar_t buffer[6];
    // At most five characters; "\r\n" ends a line as "\n".
    ASSERT_NE(file->ReadString(buffer, 6), nullptr);
    EXPECT_STREQ(buffer, L"line ");
    // The first call stopped in mid-line after five characters, so this one goes on with the rest
    // of that line and stops at its end, after four.
    ASSERT_NE(file->ReadString(buffer, 6), nullptr);
    EXPECT_STREQ(buffer, L"one\n");
    char bytes[64] = {};
    const UINT count = file->Read(bytes, sizeof(bytes));
    // Read may return fewer bytes than asked for, so only the part that came is compared. It must
    // begin right after the first line, even though ReadString may have buffered further ahead.
    EXPECT_EQ(std::string(bytes, count), std::string("line two\n\nlast").substr(0, count));
    delete file;
}

TEST_F(InternetSessionTest, OneMegabyteReadsInPieces)
{
    CHttpFile* file = Open("/big.bin");
    // GetLength is checked here as the number of bytes ready to read, not as the size of the body;
    // after the last read it must be 0.
    EXPECT_GT(file->GetLength(), 0u) << "bytes ready before the first read";
    std::string received;
    char piece[2048];
    for (UINT count; (count = file->Read(piece, sizeof(piece))) > 0;)
        received.append(piece, count);
    EXPECT_EQ(received.size(), kBigSize);
    // Compared inside EXPECT_TRUE so that a mismatch prints the message and not two bodies of 1 MB
    // each.
    EXPECT_TRUE(received == BigBody()) << "the body differs from what was served";
    EXPECT_EQ(file->GetLength(), 0u);
    EXPECT_EQ(file->GetPosition(), kBigSize);
    delete file;
}

TEST_F(InternetSessionTest, ErrorStatusIsAFileNotAnException)
{
    CHttpFile* file = Open("/missing");
    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 404u);
    delete file;
}

TEST_F(InternetSessionTest, FailuresThrowInternetExceptions)
{
    CString refused;
    refused.Format(L"http://127.0.0.1:%u/small.txt", unsigned(ClosedPort()));
    struct Row
    {
        const char* name;
        CString url;
        DWORD error;
    };
    const Row rows[] = {
        {"refused connection", refused, ERROR_INTERNET_CANNOT_CONNECT},
        {"no URL", L"not a url", ERROR_INTERNET_INVALID_URL},
        {"unserved scheme", L"ftp://127.0.0.1/file", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
    };
    for (const Row& row : rows) {
        // Should OpenURL succeed, the file is deleted and the result is 0, which matches none of
        // the rows.
        const DWORD error = InternetErrorOf([&] { delete m_session.OpenURL(row.url); });
        EXPECT_EQ(error, row.error) << row.name;
    }
}

TEST(InternetException, CarriesCodeAndText)
{
    try {
        AfxThrowInternetException(9, ERROR_INTERNET_CANNOT_CONNECT);
    } catch (CInternetException* e) {
        EXPECT_EQ(e->m_dwContext, 9u);
        EXPECT_EQ(e->m_dwError, DWORD(ERROR_INTERNET_CANNOT_CONNECT));
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        // The filler text tells a buffer that was never written from one that was set to an empty
        // string.
        wchar_t text[256] = L"unchanged";
        EXPECT_TRUE(e->GetErrorMessage(text, 256));
        EXPECT_STRNE(text, L"") << "WinINet's text for the code";
        EXPECT_STRNE(text, L"unchanged");
        e->Delete();
    }
}
