/*
 * Implements the room's avatar interface without real characters, noting nearly every order it
 * gets as one line of text in the order received. A test fills in the speech sheets and costumes
 * beforehand and calls the callbacks from StartSelectMode() itself to play a tap. Select mode and
 * costumes are kept between calls, so later queries answer according to earlier orders.
 */
#pragma once
// A recording stand-in for the room's characters as the page and the menu
// drive them.

#include <map>
#include <string>
#include <vector>

#include "room/life/RoomPageSeams.h"

namespace room_page_test {

struct FakeAvatars : IRoomPageAvatars {
    std::vector<std::string> log;
    std::vector<std::string> sheets;
    bool selectMode = false;
    std::string selectDetail;
    bool endOnSelect = true;
    std::function<void(int32_t)> onSelect;
    std::function<void()> onCancel;
    std::map<int32_t, int32_t> costumes;

    std::vector<std::string> PrepareSpeech(RoomContext&) override {
        log.push_back("prepare speech");
        return sheets;
    }
    void Prepare(RoomContext&) override { log.push_back("prepare"); }
    void CreateAvatars() override { log.push_back("create"); }
    // Left out of the log, so that the number of frames does not change it.
    void Update() override {}
    void Speech(const std::string& type) override { log.push_back("speech " + type); }
    bool isAvatarSelectMode() const override { return selectMode; }
    void StartSelectMode(const std::string& detail, bool isEndOnSelect, std::function<void(int32_t)> select,
                         std::function<void()> cancel) override {
        log.push_back("select mode");
        selectMode = true;
        selectDetail = detail;
        endOnSelect = isEndOnSelect;
        onSelect = std::move(select);
        onCancel = std::move(cancel);
    }
    void CloseSelectMode() override {
        log.push_back("close select mode");
        selectMode = false;
        // An empty cancel callback is allowed and skipped.
        if (onCancel) onCancel();
    }
    // No value means that the character has no avatar in the room.
    std::optional<int32_t> AvatarCostumeOf(int32_t charaId) const override {
        auto it = costumes.find(charaId);
        if (it == costumes.end()) return std::nullopt;
        return it->second;
    }
    void ChangeCostume(int32_t charaId, int32_t costumeId) override {
        log.push_back("costume " + std::to_string(charaId) + " " + std::to_string(costumeId));
        // Remembered, so that asking for the same costume again can be recognised as no change.
        costumes[charaId] = costumeId;
    }
    void Pose(int32_t charaId, const std::string& pose) override {
        log.push_back("pose " + std::to_string(charaId) + " " + pose);
    }
    void SetShown(bool isShown) override { log.push_back(isShown ? "shown" : "hidden"); }
};

}  // namespace room_page_test
