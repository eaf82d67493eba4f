#pragma once

#include <initializer_list>

#include "core/value.h"

/// The publisher's SDK, which 23 editions carry. It answers with status events, which go to whichever flow is waiting.
namespace AneEventsDispatcher {

/// The editions carry different versions of the SDK, and those differ in the arguments of these two.
void pnInit(std::initializer_list<Value> arguments = {});
void pnPay(std::initializer_list<Value> arguments);

/// Has it report what happens to its account.
void setUserListener();
void pnLogin();
/// Shows its exit dialog.
void pnExit();

void pnOnResume();
void pnOnPause();
void pnOnStop();
void pnOnDestory();

}  // namespace AneEventsDispatcher
