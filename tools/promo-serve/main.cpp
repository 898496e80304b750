// snapdoll-promo-serve [--port N] [--dir DIR]: serves the offline promotion (the pictures and
// clips that snapdoll-promo-art writes) on the loopback address only, under /promo/, and the
// three catalogue texts that name them under /promo/catalogue.json, written for this server's
// own address. Runs until interrupted.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Paths.h"
#include "nlohmann/json.hpp"

namespace fs = std::filesystem;

namespace {

httplib::Server* running = nullptr;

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

int Usage() {
    std::fprintf(stderr, "usage: snapdoll-promo-serve [--port N] [--dir DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else {
            return Usage();
        }
    }
    if (port <= 0 || port > 65535) return Usage();
    try {
        if (dir.empty()) dir = engine::Paths::AssetsDir() / "promo";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapdoll-promo-serve: %s\n", e.what());
        return 1;
    }
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "snapdoll-promo-serve: %s is not a folder (run snapdoll-promo-art)\n",
                     dir.string().c_str());
        return 1;
    }
    httplib::Server server;
    server.set_file_extension_and_mimetype_mapping("webm", "video/webm");
    if (!server.set_mount_point("/promo", dir.string())) {
        std::fprintf(stderr, "snapdoll-promo-serve: cannot serve %s\n", dir.string().c_str());
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    server.Get("/promo/catalogue.json", [dir, base](const httplib::Request&, httplib::Response& res) {
        nlohmann::ordered_json doc;
        doc["iconUrls"] = Catalogue(dir, base, "icon.png").dump();
        doc["videoUrls"] = Catalogue(dir, base, "video.webm").dump();
        doc["bannerUrls"] = Catalogue(dir, base, "banner.png").dump();
        res.set_content(doc.dump(2), "application/json");
    });
    running = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    if (!server.bind_to_port("127.0.0.1", port)) {
        std::fprintf(stderr, "snapdoll-promo-serve: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("serving %s at %s/promo/\n", dir.string().c_str(), base.c_str());
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
