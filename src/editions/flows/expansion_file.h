#pragma once

#include "editions/flows/sdk_flow.h"

/// The file that holds the assets of three editions. Its download is shown through the hooks of `GlobalPFANE`.
namespace ExpansionFile {

/// Has the downloader of ed05 and ed08 fetch and unpack it. A build with the assets inside goes on at once.
void fetch(const SdkFlow::Continuation& unpacked);
/// ed01: its SDK fetches the file, once the player has sat through its advertisement.
void fetchAfterAd(const SdkFlow::Continuation& unpacked);

}  // namespace ExpansionFile
