/*
 * Looks up one setting in the current edition's XML file, which is read and parsed anew on each
 * call, so a changed file counts from the next call on.
 */
#include "editions/sdk_settings.h"

#include "core/files.h"
#include "core/log.h"
#include "core/xml.h"
#include "game/global/local_store.h"
#include "platform/device/device.h"

std::string SdkSettings::text(std::string_view name) {
    const std::string file = concat(Device::configFolder(), "/editions/", GlobalLocalStore::$pf_type_curr, ".xml");
    const std::optional<std::string> document = Files::read(file);
    try {
        return document ? XmlNode::parse(*document).child(name).text : "";
    } catch (const XmlNode::Error&) {
        // Names only the file, never its content.
        Log::warn(file, " is malformed");
        return "";
    }
}

double SdkSettings::number(std::string_view name) {
    return textToNumber(text(name));
}
