#pragma once

#include "platform/scene/container.h"

class TextField;

/// The status and the progress of the expansion file's download, over the logos.
class DownloadTexts : public Container {
public:
    /// Hands the edition's download the means to show itself on `layer`.
    static void offerOn(Container* layer);

    DownloadTexts();

    void setStatusTxt(const std::string& status);
    void setProgressTxt(double bytesDone, double bytesTotal);

private:
    TextField* mStatus;
    TextField* mProgress;
};
