// The requests of the image stores: named images, small images, image sources and clan icons.
#include <exception>
#include <string>

#include "base/ObjectList.h"
#include "host/Log.h"
#include "media/DebugLog.h"
#include "media/ImageSource.h"
#include "net/Cmd.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "net/RequestCount.h"
#include "net/RequestSender.h"

void RequestSender::requestImageByName(const std::string& name) {
    try {
        Message m(Cmd::IMAGE_BY_NAME);
        m.writer().writeShiftedText(name);
        sendOn(GameSession::getInstance(), m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("requestImageByName: ") + e.what());
    }
}

void RequestSender::requestSmallImage(int32_t id) {
    try {
        Message m(Cmd::SMALL_IMAGE);
        m.writer().writeInt(id);
        sendOn(GameSession::getInstance(), m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("requestSmallImage: ") + e.what());
    }
}

void RequestSender::requestImageSources(const ObjectList<std::shared_ptr<ImageSource>>& list) {
    try {
        DebugLog::log("IMAGE SOURCE size= " + std::to_string(list.size()));
        Message m(Cmd::IMAGE_SOURCES);
        m.writer().writeShort(requestCount(size_t(list.size()), 32767, "requestImageSources"));
        for (const auto& source : list) {
            const std::string id = source ? source->ID : std::string();
            DebugLog::log("gui len str " + id);
            m.writer().writeShiftedText(id);
        }
        sendSecondOrMain(m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("requestImageSources: ") + e.what());
    }
}

void RequestSender::requestClanIcon(int32_t id) {
    try {
        Message m(Cmd::CLAN_ICON);
        m.writer().writeByte(id);
        sendOn(GameSession::getInstance(), m);
    } catch (const std::exception& e) {
        host::Log::error(std::string("requestClanIcon: ") + e.what());
    }
}
