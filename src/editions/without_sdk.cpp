// TODO(editions): the flows of the editions that have an SDK.
#include "editions/global_pfane.h"
#include "game/global/quit_game.h"
#include "platform/host/host.h"

namespace GlobalPFANE {
std::string ed26Level;
Continuation $serviceUpdateFun;
void extPF_init(Continuation next) {
    if (next) next();
}
void extPF_login(Continuation next) {
    if (next) next();
}
void changeLogin() {}
void changeService() {}
void getOtherSysHelp(int) {}
void extPF_bbs(Page, Continuation otherwise) {
    if (otherwise) otherwise();
}
void extStatus() {}
void showPfWindow(FloatWindow) {}
void extPF_quit() {
    GlobalFunction::quitGame();
}
void outApp() {
    Host::current()->quit();
}
void activity_pf(bool) {}
void pfShare(int, std::string_view) {}
void faceBook() {}
void pfSubmit() {}
void sendIOSlocalNotification(double, const std::string&) {}
}  // namespace GlobalPFANE

void AneEventsDispatcher::pnLogin() {}
void AneEventsDispatcher::pnExit() {}
