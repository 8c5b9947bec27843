#pragma once

#include <QString>

// The codes that the guide's requests return and that its window's buttons carry.
constexpr int ResponseYes = 501;
constexpr int ResponseNo = 502;
constexpr int ResponseOK = 503;
constexpr int ResponseSkipPretest = 516;
// Also what a request gives when its window was closed without a button.
constexpr int ResponseCancel = 590;

// The caption of a response button; "OK", with a debug message, for a code of no response.
QString ResponseCaption(int code);
