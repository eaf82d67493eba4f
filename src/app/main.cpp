/*
 * Turns the command line into launch options, runs the application with them and reports a failure
 * to start or run as an error line and an exit code.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <regex>

#include "app/application.h"

namespace {

std::string checkEdition(const std::string& code) {
    // The three branches cover 01 to 09, 10 to 79 and 80 to 82, and the whole text must match, so
    // ed00, ed83 and ed1 are refused. An empty result tells CLI11 that the value is accepted.
    static const std::regex kKnown("local|ed(0[1-9]|[1-7][0-9]|8[0-2])");
    return std::regex_match(code, kKnown) ? "" : "an edition is \"local\", or ed01 to ed82";
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string platform;
    CLI::App command("Trilane");
    command.add_option("--override", options.overrideFile, "Read this file in place of qoz_ini.xml");
    command.add_option("--platform", platform, "Run as a phone")->check(CLI::IsMember({"ios", "android"}));
    command.add_option("--edition", options.edition, "Run as this edition")->check(checkEdition, "edNN");
    command.add_flag("--first-picture", options.quitsAtFirstPicture,
                     "Print \"first picture\" once the first picture has been drawn, and quit");
    command.add_flag("--count-pictures", options.countsPictures,
                     "Print \"pictures N\", the pictures presented so far, each time the process is sent SIGUSR1");
    // This macro returns from `main` by itself after a help request or a parse error, so nothing
    // below runs then.
    CLI11_PARSE(command, argc, argv);
    if (!platform.empty()) {
        options.device = Device::typical(platform == "ios" ? Device::Platform::ios : Device::Platform::android);
    }

    try {
        // Exceptions from the constructor and from the run both end here with exit code 1.
        Application(options).run();
    } catch (const std::exception& error) {
        std::cerr << "Trilane cannot start. " << error.what() << '\n';
        return 1;
    }
    return 0;
}
