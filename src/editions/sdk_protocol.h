#pragma once

/// The kinds of event that SDKs dispatch, with the `data` of each.
namespace SdkEvent {

/// {`code`, `level`}, both texts. Most SDKs say everything with it.
inline constexpr char kStatus[] = "status";
/// The same, as the SDK of ed16 and ed55 calls it, and that of ed70 to ed82.
inline constexpr char kSyncStatus[] = "ANE_SYSC_EVENT";
inline constexpr char kPayStatus[] = "EVT_PAY";

// The expansion file: JSON texts.
inline constexpr char kUnzip[] = "UNZIP_CALLBACK";
inline constexpr char kDownloadState[] = "DOWNLOAD_STATE_CALLBACK";
inline constexpr char kDownloadProgress[] = "DOWNLOAD_PROGRESS_CALLBACK";

// ed01 and ed29: JSON texts.
inline constexpr char kAdFinished[] = "AD_FINISH_CALLBACK";
inline constexpr char kLogin[] = "LOGIN_CALLBACK";
inline constexpr char kBind[] = "BIND_CALLBACK";
inline constexpr char kServerChange[] = "SERVER_CHANGE_CALLBACK";
inline constexpr char kStoreClosed[] = "STORE_CALLBACK";

/// ed02 to ed05: {`uid`, `loginkey`}.
inline constexpr char kUserSuccess[] = "UEventSuccess";

// ed24 and ed28: JSON texts.
inline constexpr char kLoginInfo[] = "loginInfo";
inline constexpr char kBuyState[] = "buyState";
inline constexpr char kShareResult[] = "shareResult";

// ed63. Only the login carries anything: {`typeEvent`}, a code that the game server exchanges for a token.
inline constexpr char kUpdateVerified[] = "updateVerified";
inline constexpr char kLoggedIn[] = "loggedIn";
inline constexpr char kLoggedOff[] = "loggedOff";
inline constexpr char kLoginPageClosed[] = "loginPageClosed";
inline constexpr char kPageClosed[] = "pageClosed";
inline constexpr char kWebViewClosed[] = "webViewClosed";
inline constexpr char kPayFinished[] = "payFinished";

// The remote notifier: {`tokenId`}; {`data`}.
inline constexpr char kPushToken[] = "token";
inline constexpr char kPushNotification[] = "notification";

// The Apple store. A success carries a list of {`identifier`, `receipt`, `productIdentifier`, `productQuantity`,
// `date`}.
inline constexpr char kDetailsReceived[] = "productDetailsSuccess";
inline constexpr char kDetailsFailed[] = "productDetailsFail";
inline constexpr char kPurchaseSucceeded[] = "purchaseTransactionSuccess";
inline constexpr char kPurchaseCancelled[] = "purchaseTransactionCancel";
inline constexpr char kPurchaseFailed[] = "purchaseTransactionFail";
inline constexpr char kRestoreFailed[] = "restoreTransactionFail";

}  // namespace SdkEvent

/// The status codes that more than one flow waits for. Misspellings are the SDKs' own.
namespace SdkCode {

// The publisher's SDK.
inline constexpr char kLoginSuccess[] = "LoginSuccess";
inline constexpr char kLoginFail[] = "LoginFail";
inline constexpr char kLogout[] = "Logout";
inline constexpr char kPaySuccess[] = "PaySuccess";

/// The stores of ed02 to ed04.
inline constexpr char kPayFailed[] = "PayFailed";

/// ed17.
inline constexpr char kChangeAccount[] = "fun_id_changeAccount";

// ed06, ed07, ed39, ed56, ed58 and ed59.
inline constexpr char FUN_ID_LOGIN[] = "FUN_ID_LOGIN";
inline constexpr char FUN_ID_LOGIN_TRUE[] = "FUN_ID_LOGIN_TRUE";
inline constexpr char FUN_ID_LOGOUT[] = "FUN_ID_LOGOUT";
inline constexpr char FUN_ID_CHANGE[] = "FUN_ID_CHANGE";
inline constexpr char FUN_ID_SUBMIT[] = "FUN_ID_SUBMIT";

// ed40. The level of a login is XML with `error` and `result`.
inline constexpr char kInitNotification[] = "initDidFinishNotification";
inline constexpr char kLoginNotification[] = "loginNotification";
inline constexpr char kLeaveNotification[] = "leavePlatformNotification";
inline constexpr char kBuyNotification[] = "buyResultNotification";
inline constexpr char kExitNotification[] = "exitNotification";

}  // namespace SdkCode

/// The SDK of ed54 puts its news into the `level`.
namespace KYIphone6ANE {

inline constexpr char LOGIN[] = "login";
inline constexpr char LOGOUT[] = "logout";
inline constexpr char CLOSE_WINDOW[] = "close_window";

}  // namespace KYIphone6ANE
