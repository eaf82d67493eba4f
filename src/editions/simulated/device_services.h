#pragma once

#include "editions/simulated/simulated_sdk.h"

/// The simulated services that keep something on the device.
namespace DeviceServices {

/// Plays a short download, unless an earlier run has, and lays the packed assets out in the documents folder.
void downloadExpansion(SimulatedSdk& downloader, int workingCode);

/// The Apple store keeps a transaction, across runs, until it is finished. It reports the open ones when it is opened.
void openStore(SimulatedSdk& store);
void purchase(SimulatedSdk& store, const std::string& product, int quantity);
void finishTransaction(const std::string& identifier);

}  // namespace DeviceServices
