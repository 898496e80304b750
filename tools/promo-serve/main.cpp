// snapdoll-promo-serve [--port N] [--dir DIR] [--base FILE]: serves the offline promotion (the
// pictures and clips that snapdoll-promo-art writes) on the loopback address only, under
// /promo/; the three catalogue texts that name them under /promo/catalogue.json, written for
// this server's own address; and under /promo/remote-config.json a whole set of remote values
// with the promotion switched on: the values of FILE (a JSON object of "android_" keys, the
// game's defaults by default) with the ten promotion keys replaced. Point the game's
// remote_config_url at that address to see the promotion. Runs until interrupted.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Program.h"
#include "engine/CommandLine.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "nlohmann/json.hpp"

namespace fs = std::filesystem;

namespace {

httplib::Server* running = nullptr;
// The game's own remote values before any fetch, in the assets folder.
constexpr const char* kDefaultValues = "remote-config.json";
constexpr std::size_t kWorkers = 128;

void Stop(int) {
    if (running) running->stop();
}

// Each kind's catalogue: every app folder of `dir` that has the kind's file, in name order,
// mapped to its one address.
nlohmann::ordered_json Catalogue(const fs::path& dir, const std::string& base, std::string_view file) {
    std::vector<std::string> apps;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_directory() && fs::exists(entry.path() / file))
            apps.push_back(entry.path().filename().string());
    std::sort(apps.begin(), apps.end());
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const std::string& app : apps)
        out["io.snapdoll." + app] =
            nlohmann::ordered_json::array({base + "/promo/" + app + "/" + std::string(file)});
    return out;
}

// The base values with the promotion switched on and its catalogues pointing here.
nlohmann::ordered_json RemoteValues(const nlohmann::ordered_json& base, const fs::path& dir,
                                    const std::string& url) {
    nlohmann::ordered_json doc = base.is_object() ? base : nlohmann::ordered_json::object();
    for (const char* on :
         {"enableCrossPromotion", "menuShowIcon", "startShowVideo", "endgameShowVideo", "settingShowBanner"})
        doc[std::string("android_") + on] = "true";
    for (const char* off : {"endgameShowIcon", "endgameShowBanner"})
        doc[std::string("android_") + off] = "false";
    doc["android_iconUrls"] = Catalogue(dir, url, "icon.png").dump();
    doc["android_videoUrls"] = Catalogue(dir, url, "video.webm").dump();
    doc["android_bannerUrls"] = Catalogue(dir, url, "banner.png").dump();
    return doc;
}

}  // namespace

int main(int argc, char** argv) {
    snapdoll::UsePaths();
    int port = 8765;
    int idleSeconds = 5;
    fs::path dir, baseFile;
    CLI::App cli(
        "Serves the offline promotion on 127.0.0.1 under /promo/: the pictures and clips of DIR, the\n"
        "catalogue texts that name them at /promo/catalogue.json, and at /promo/remote-config.json\n"
        "the remote values of FILE with the promotion switched on. Runs until interrupted.",
        "snapdoll-promo-serve");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-promo-serve"));
    cli.add_option("--port", port, "the port to listen on, 0 to 65535 (default 8765; 0: any free port)")
        ->type_name("N")
        ->check(engine::CommandLine::InRange(0, 65535));
    cli.add_option("--idle-seconds", idleSeconds,
                   "how long a client may stay silent in the middle of a request (or between two on one "
                   "connection) before it is dropped, 1 to 600 (default 5)")
        ->type_name("S")
        ->check(engine::CommandLine::InRange(1, 600));
    cli.add_option("--dir", dir, "the promotion's files (default: the assets' promo folder)")
        ->type_name("DIR");
    cli.add_option("--base", baseFile,
                   "the remote values to start from (default: the assets' remote-config.json)")
        ->type_name("FILE");
    if (const auto end = engine::CommandLine::Parse(cli, argc, argv)) return *end;
    try {
        if (dir.empty()) dir = engine::Paths::AssetsDir() / "promo";
        if (baseFile.empty()) baseFile = engine::Paths::AssetsDir() / kDefaultValues;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapdoll-promo-serve: %s\n", e.what());
        return 1;
    }
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "snapdoll-promo-serve: %s is not a folder (run snapdoll-promo-art)\n",
                     dir.string().c_str());
        return 1;
    }
    nlohmann::ordered_json base = nlohmann::ordered_json::object();
    if (fs::exists(baseFile)) {
        // Remote values are one flat object of texts, as the game reads them.
        try {
            base = engine::Json::ParseFile<nlohmann::ordered_json>(baseFile,
                                                                   {.maxBytes = 256 * 1024, .maxDepth = 2});
        } catch (const engine::JsonError& e) {
            std::fprintf(stderr, "snapdoll-promo-serve: %s\n", e.what());
            return 1;
        }
        if (!base.is_object()) {
            std::fprintf(stderr, "snapdoll-promo-serve: %s is not a JSON object of remote values\n",
                         baseFile.string().c_str());
            return 1;
        }
    }
    httplib::Server server;
    // Each connection holds a worker while it is read: enough of them that clients who stall
    // in the middle of a request leave room for the others, and a silent one is dropped soon.
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_read_timeout(idleSeconds, 0);
    server.set_write_timeout(idleSeconds, 0);
    server.set_keep_alive_timeout(idleSeconds);
    server.set_payload_max_length(64 * 1024);  // nothing here takes a body
    server.set_file_extension_and_mimetype_mapping("webm", "video/webm");
    if (!server.set_mount_point("/promo", dir.string())) {
        std::fprintf(stderr, "snapdoll-promo-serve: cannot serve %s\n", dir.string().c_str());
        return 1;
    }
    // Port 0: any free port, named in the first line written.
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "snapdoll-promo-serve: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const std::string baseUrl = "http://127.0.0.1:" + std::to_string(port);
    server.Get("/promo/catalogue.json", [dir, baseUrl](const httplib::Request&, httplib::Response& res) {
        nlohmann::ordered_json doc;
        doc["iconUrls"] = Catalogue(dir, baseUrl, "icon.png").dump();
        doc["videoUrls"] = Catalogue(dir, baseUrl, "video.webm").dump();
        doc["bannerUrls"] = Catalogue(dir, baseUrl, "banner.png").dump();
        res.set_content(doc.dump(2), "application/json");
    });
    server.Get("/promo/remote-config.json",
               [dir, base, url = baseUrl](const httplib::Request&, httplib::Response& res) {
                   res.set_content(RemoteValues(base, dir, url).dump(2), "application/json");
               });
    running = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::printf("serving %s at %s/promo/ (remote values: %s/promo/remote-config.json)\n",
                dir.string().c_str(), baseUrl.c_str(), baseUrl.c_str());
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
