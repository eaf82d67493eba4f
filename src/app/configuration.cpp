#include "app/configuration.h"

#include "core/log.h"
#include "editions/native_sdk.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "net/operations.h"

Value GlobalFunction::formateConfig(Value config, const Value& tables) {
    if (!config.isObject()) config = Value::object();
    for (const auto& [name, table] : tables.members()) config.set(name, table);
    return config;
}

namespace Configuration {

namespace {

void rememberVersion(const std::string& version) {
    SendAndSelect::$cfgVersion = version;
    GlobalLocalStore::setVersion_cfg(version);
}

void apply(Value config, const Value& data) {
    EventDispatcherANE::$callBack = nullptr;
    if (data["cfg"].exists()) {
        config = GlobalFunction::formateConfig(std::move(config), data["cfg"]);
        // The tables go first: a crash in between must not leave old ones under the new version.
        GlobalLocalStore::setConfig_obj(config);
    }
    rememberVersion(data["cfg_version"].text());
    GlobalData::applyConfig(std::move(config));
    GlobalData::$isService = true;
}

}  // namespace

void fetch(std::function<void()> applied, bool whole) {
    const Value cached = GlobalLocalStore::getConfig_obj();
    if (whole || !cached.isObject()) rememberVersion("");

    SendServiceAMFFun::send_get_config(
        [cached, applied = std::move(applied)](const Value& reply) {
            if (!cached.isObject() && !reply["data"]["cfg"].exists()) {
                Log::warn("The server sent no tables, and none are cached");
                SendAndSelect::$SendServiceAMFDispatcher->dispatch(NetEvent::ERROR_SERVICE);
                return;
            }
            apply(cached, reply["data"]);
            applied();
        },
        Value::object({{"lan_type", GlobalData::$gameLanguage}}));
}

}  // namespace Configuration
