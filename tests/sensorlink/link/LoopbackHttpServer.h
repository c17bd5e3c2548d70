// A loopback HTTP server for the update check's tests: it serves one configurable answer to every
// GET on 127.0.0.1 at a port the system picks, on a thread of its own, until it is destroyed.
#pragma once

#include <winsock2.h>

#include "framework/include/afx.h"
#include "framework/include/AfxWinThread.h"

#include <string>

// Serves one canned HTTP answer on a loopback port. The constructor binds and listens, reads back
// the port and starts the thread, and any failure on the way leaves IsRunning false. The thread
// takes one connection at a time: Serve reads up to the blank line, keeps the request, sends the
// configured answer, and the connection is closed. The answer and the last request are plain
// members shared with that thread, so Answer belongs before the request it is for and LastRequest
// after its answer has arrived. The destructor closes the listener to end the thread and then
// waits for it.
class CLoopbackHttpServer
{
public:
    CLoopbackHttpServer()
    {
        WSADATA data;
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        // The zeroed port asks bind for a free one; getsockname below reads back which one it was.
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof(address);
        if (m_listener == INVALID_SOCKET || bind(m_listener, (sockaddr*)&address, sizeof(address)) != 0 ||
            listen(m_listener, SOMAXCONN) != 0 || getsockname(m_listener, (sockaddr*)&address, &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started suspended so that auto-delete is off before the thread can run. Otherwise the
        // thread object could delete itself, and the destructor would wait on and delete a
        // dangling pointer.
        m_thread = AfxBeginThread(&ServeThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        if (m_thread != nullptr) {
            m_thread->m_bAutoDelete = FALSE;
            m_thread->ResumeThread();
        }
    }

    ~CLoopbackHttpServer()
    {
        // Closing the listener makes the blocked accept return INVALID_SOCKET, which is the
        // thread's only way out of its loop, so this must come before the wait.
        closesocket(m_listener);
        if (m_thread != nullptr) {
            WaitForSingleObject(m_thread->m_hThread, INFINITE);
            delete m_thread;
        }
        if (m_started)
            WSACleanup();
    }
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    bool IsRunning() const { return m_thread != nullptr; }
    CString Server() const
    {
        CString server;
        server.Format(L"http://127.0.0.1:%u", unsigned(m_port));
        return server;
    }

    // The answer to the next requests: a status line's code and text, and the body. A cut answer
    // promises more bytes than it sends.
    void Answer(const std::string& status, const std::string& body, bool cut = false)
    {
        m_status = status;
        m_body = body;
        m_cut = cut;
    }
    std::string LastRequest() const { return m_lastRequest; }

private:
    static UINT AFX_CDECL ServeThread(LPVOID parameter)
    {
        auto* server = static_cast<CLoopbackHttpServer*>(parameter);
        for (;;) {
            const SOCKET connection = accept(server->m_listener, nullptr, nullptr);
            if (connection == INVALID_SOCKET)
                return 0;
            server->Serve(connection);
            closesocket(connection);
        }
    }

    void Serve(SOCKET connection)
    {
        std::string request;
        char buffer[1024];
        // The blank line can arrive split over two receives, so the whole text gathered so far is
        // searched, not just the newest piece.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int received = recv(connection, buffer, sizeof(buffer), 0);
            if (received <= 0)
                return;
            request.append(buffer, size_t(received));
        }
        // Stored before anything is sent, so a client that holds its answer finds its own request
        // here.
        m_lastRequest = request;
        // A cut answer with a 5-byte body promises 1005 bytes and sends 5, so the client sees the
        // connection end early.
        const size_t promised = m_body.size() + (m_cut ? 1000 : 0);
        const std::string response = "HTTP/1.1 " + m_status + "\r\nContent-Type: application/octet-stream" +
                                     "\r\nContent-Length: " + std::to_string(promised) +
                                     "\r\nConnection: close\r\n\r\n" + m_body;
        // send may take only part of the data, so the loop continues from what was accepted.
        for (size_t sent = 0; sent < response.size();) {
            const int count = send(connection, response.data() + sent, int(response.size() - sent), 0);
            if (count <= 0)
                return;
            sent += size_t(count);
        }
        shutdown(connection, SD_SEND);
    }

    bool m_started = false;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    CWinThread* m_thread = nullptr;
    std::string m_status = "200 OK";
    std::string m_body;
    bool m_cut = false;
    std::string m_lastRequest;
};
