/*
 * Sends WebRequest objects to an HTTP server on the loopback interface and checks the outcome,
 * status code, headers, body and error text that come back. The usual path runs through Fetch: the
 * send starts a transfer on a worker, Jobs::WaitIdle waits for it to end, and one Loop::Frame then
 * runs the callback. The fixture registers its routes before the server starts. One route blocks
 * on a shared Gate, which gives the timeout, abort and cancel tests a transfer that has no answer
 * yet. Tear-down has to open that gate before it stops the server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/Jobs.h"
#include "engine/Loop.h"
#include "engine/WebRequest.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace std::chrono_literals;
using Result = WebRequest::Result;

namespace {

// A handler that holds its answer until the test lets it go.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m. Nothing sets it back to false, so a handler that arrives after Open passes
    // straight through.
    bool open = false;
    void Wait() {
        std::unique_lock l(m);
        // The predicate covers both a spurious wake-up and an Open that came before the wait.
        // After 20 s the handler goes on even with the gate shut, so a failing test cannot hang
        // the server for good.
        cv.wait_for(l, 20s, [&] { return open; });
    }
    void Open() {
        std::lock_guard l(m);
        open = true;
        cv.notify_all();
    }
};

class WebRequestTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.http.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Date", "Tue, 15 Nov 1994 08:12:31 GMT");
            // httplib keeps repeated headers as separate entries, so the response carries X-Twice
            // two times and the client has to combine them.
            res.set_header("X-Twice", "a");
            res.set_header("X-Twice", "b");
            res.set_content("hello " + req.get_header_value("X-Who"), "text/plain");
        });
        server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        server.http.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length is needed because the data starts with a zero byte; built from
            // the literal alone, the string would be empty.
            res.set_content(std::string("\x00\x01\xff", 3), "application/octet-stream");
        });
        server.http.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/hostname");
        });
        server.http.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/hello");
        });
        server.http.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        server.http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        // Comes first because a handler still parked in /held would otherwise keep its server
        // thread for up to 20 s while the server is going down.
        gate.Open();
        WorldTest::TearDown();
        server.Stop();
    }
    // Sends, waits for the worker and delivers in one frame.
    WebRequest Fetch(WebRequest req) {
        bool called = false;
        // The request is taken by value, yet some callers ignore the returned one and read their
        // own. They rely on copies sharing the state of one request.
        req.SendWebRequest([&](WebRequest&) { called = true; });
        EXPECT_TRUE(Jobs::WaitIdle(20s));
        Loop::Frame(1.0 / 60);
        EXPECT_TRUE(called);
        return req;
    }
    test_support::LoopbackServer server;
    // Declared after the server and therefore destroyed before it. The /held handler uses it
    // through this, so the server must have stopped by then, which TearDown sees to.
    Gate gate;
};

TEST_F(WebRequestTest, GetReadsStatusHeadersAndBody) {
    WebRequest req = WebRequest::Get(server.Url("/hello"));
    req.SetRequestHeader("X-Who", "world");
    Fetch(req);
    EXPECT_TRUE(req.isDone());
    EXPECT_EQ(req.result(), Result::Success);
    EXPECT_EQ(req.responseCode(), 200);
    EXPECT_EQ(req.text(), "hello world");
    // The lookup ignores case, and the comma inside the date must not split the value. Repeated
    // headers, as on the next line, are joined with a comma and a blank in the order sent.
    EXPECT_EQ(req.GetResponseHeader("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(req.GetResponseHeader("X-TWICE"), "a, b");
    EXPECT_EQ(req.error(), "");
}

TEST_F(WebRequestTest, OutcomesOfEveryKind) {
    struct Case {
        std::string path;
        std::size_t limit;
        Result result;
        long code;
        std::string errorHas;
    };
    const Case cases[] = {
        {"/missing", 1u << 20, Result::ProtocolError, 404, "HTTP 404"},
        {"/huge", 1000, Result::DataProcessingError, 200, "larger than 1000 bytes"},
        {"/huge", 100000, Result::Success, 200, ""},
        {"/to-hello", 1u << 20, Result::Success, 200, ""},
        // A server must not be able to send the request to a local file.
        {"/to-file", 1u << 20, Result::ConnectionError, 302, "rotocol"},
    };
    // The limit is inclusive: the 100000-byte body fails at 1000 although its status is 200, and
    // passes at exactly 100000. A refused redirect keeps the 302 of the answer that asked for it.
    // The text "rotocol" leaves out the first letter so that either case matches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        WebRequest req = WebRequest::Get(server.Url(c.path));
        req.SetMaxResponseBytes(c.limit);
        Fetch(req);
        EXPECT_EQ(req.result(), c.result);
        EXPECT_EQ(req.responseCode(), c.code);
        EXPECT_NE(req.error().find(c.errorHas), std::string::npos) << req.error();
    }
    WebRequest missing = Fetch(WebRequest::Get(server.Url("/missing")));
    EXPECT_EQ(missing.text(), "<html>not here</html>") << "an error page keeps its body";
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    WebRequest req = Fetch(WebRequest::Post(server.Url("/echo"), "{\"a\":1}\n", "application/x-ndjson"));
    EXPECT_EQ(req.result(), Result::Success);
    EXPECT_EQ(req.method(), "POST");
    EXPECT_EQ(req.responseCode(), 201);
    // The route returns the content type and the body joined by a bar, so one comparison checks
    // both, including the final line break. The 201 above shows that success is not limited to
    // 200.
    EXPECT_EQ(req.text(), "application/x-ndjson|{\"a\":1}\n");
}

TEST_F(WebRequestTest, BytesComeBackUnchanged) {
    WebRequest req = Fetch(WebRequest::Get(server.Url("/bytes")));
    // The leading zero would cut the data short if it were handled as a C string, and 0xff is not
    // valid UTF-8, so a text conversion would show.
    EXPECT_EQ(req.data(), (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
}

TEST_F(WebRequestTest, NoServerIsAConnectionErrorWithLibcurlsText) {
    // The address is taken while the server still runs. After Stop no response can arrive, which
    // is why the code stays 0.
    const std::string url = server.Url("/hello");
    server.Stop();
    WebRequest req = Fetch(WebRequest::Get(url));
    EXPECT_EQ(req.result(), Result::ConnectionError);
    EXPECT_EQ(req.responseCode(), 0);
    EXPECT_FALSE(req.error().empty());
}

TEST_F(WebRequestTest, FileAddressesAreRead) {
    const test_support::TempDir dir("snapdoll-webrequest");
    test_support::WriteFile(dir / "values.json", "{\"k\":\"v\"}");
    WebRequest ok = Fetch(WebRequest::Get("file://" + (dir / "values.json").string()));
    EXPECT_EQ(ok.result(), Result::Success);
    EXPECT_EQ(ok.text(), "{\"k\":\"v\"}");
    WebRequest gone = Fetch(WebRequest::Get("file://" + (dir / "absent.json").string()));
    EXPECT_EQ(gone.result(), Result::ConnectionError);
    EXPECT_FALSE(gone.error().empty());
}

TEST_F(WebRequestTest, TimeoutEndsAHeldRequest) {
    WebRequest req = WebRequest::Get(server.Url("/held"));
    // The limit has to run out before the gate's own 20 s, or /held would answer and the request
    // would succeed.
    req.SetTimeout(1);
    Fetch(req);
    EXPECT_EQ(req.result(), Result::ConnectionError);
    EXPECT_NE(req.error().find("imed out"), std::string::npos) << req.error();
}

TEST_F(WebRequestTest, ANewerRequestAbortsTheOlder) {
    std::vector<std::string> answers;
    WebRequest older = WebRequest::Get(server.Url("/held"));
    older.SendWebRequest([&](WebRequest& r) { answers.push_back("older:" + r.text()); });
    // The abort comes before any frame has run, so the older callback must stay silent for good.
    // The request itself still ends as done, with a connection error.
    older.Abort();
    WebRequest newer = WebRequest::Get(server.Url("/hello"));
    newer.SendWebRequest([&](WebRequest& r) { answers.push_back("newer:" + r.text()); });
    ASSERT_TRUE(Jobs::WaitIdle(20s)) << "the aborted transfer stops without its answer";
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(answers, std::vector<std::string>{"newer:hello "});
    EXPECT_TRUE(older.isDone());
    EXPECT_EQ(older.result(), Result::ConnectionError);
    EXPECT_EQ(older.error(), "Request aborted");
}

TEST_F(WebRequestTest, ABlockingSendInAJobStopsWhenTheJobIsCancelled) {
    bool delivered = false;
    std::string seen;
    Jobs::Job job = Jobs::Run(
        [url = server.Url("/held")](const Jobs::CancelToken& token) {
            WebRequest req = WebRequest::Get(url);
            req.SendBlocking(&token);
            return req.error();
        },
        [&](std::string error) {
            delivered = true;
            seen = error;
        });
    // The cancel may land before the worker starts or in the middle of the transfer; the
    // expectations below hold for both.
    job.Cancel();
    ASSERT_TRUE(Jobs::WaitIdle(20s)) << "the transfer ends without its answer";
    Loop::Frame(1.0 / 60);
    EXPECT_FALSE(delivered);

    WebRequest direct = WebRequest::Get(server.Url("/hello"));
    // Without a token, a worker or a frame: the result is complete when the call returns.
    direct.SendBlocking();
    EXPECT_TRUE(direct.isDone());
    EXPECT_EQ(direct.text(), "hello ");
}

TEST(WebRequestRedacted, KeepsSchemeHostAndPathOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:pw@example.org:8443/a/b?key=secret#frag", "https://example.org:8443/a/b"},
        {"http://example.org/collect?token=abc", "http://example.org/collect"},
        {"file:///srv/remote-config.json", "file:///srv/remote-config.json"},
        {"https://example.org", "https://example.org"},
        {"https://example.org/path@with-at", "https://example.org/path@with-at"},
    };
    // User info, query and fragment go, while the port stays. An @ after the first slash of the
    // path belongs to the path and must not be taken for the end of the user info.
    for (const auto& [url, shown] : cases) EXPECT_EQ(WebRequest::Redacted(url), shown) << url;
}

TEST_F(WebRequestTest, ARequestIsSentOnce) {
    WebRequest req = WebRequest::Get(server.Url("/hello"));
    req.SendWebRequest();
    // Refused at once, whether or not the first transfer has ended, since nothing waits in
    // between.
    EXPECT_THROW(req.SendWebRequest(), std::logic_error);
}

TEST_F(WebRequestTest, HeaderValuesCannotStartNewHeaders) {
    server.Stop();
    test_support::LoopbackServer echo;
    echo.http.Get("/h", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.has_header("X-Evil") ? "injected" : "clean", "text/plain");
    });
    echo.Start();
    WebRequest req = WebRequest::Get(echo.Url("/h"));
    // Sent as it stands, the line break would end X-Name and turn the rest into a header of its
    // own. The expected answer also requires that the request still gets through.
    req.SetRequestHeader("X-Name", "a\r\nX-Evil: 1");
    Fetch(req);
    EXPECT_EQ(req.text(), "clean");
}

}  // namespace
