#pragma once
// The character tables: characters (m_chara), their costumes with the
// avatar's animation names (m_chara_costume), trust ranks
// (m_chara_trust_rank), voice lines (m_chara_voice), and the card series
// (m_card_series) whose monster-form flag cards and costumes read.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/define/DefineAppGame.h"
#include "model/item/MstItemBase.h"
#include "model/master/MstBaseData.h"

// m_chara, keyed by chara_id.
class MstCharaData : public MstBaseData {
public:
    MstCharaData() = default;
    explicit MstCharaData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(chara_id)}; }

    // Family name, one blank, given name.
    std::string charaFullName() const;

    int32_t chara_id = 0;
    std::string chara_sei;
    std::string chara_sei_ruby;
    std::string chara_mei;
    std::string chara_mei_ruby;
    std::string cast_name;
    DEFINE_APP::CHARA_TYPE chara_type{};
    std::string flavor_text;
    int32_t default_image_card_id = 0;
    int32_t growboard_id = 0;
    std::string job;
    std::string birthday;
    std::string zodiac;
    std::string blood_type;
    std::string height;
    std::string like;
    std::string dislike;
    std::string hobby;
    int32_t default_chara_actor_id = 0;
    int32_t default_chara_actor_pose_id = 0;
    bool is_display = false;
    bool is_tutorial = false;
};

// m_chara_costume, keyed by chara_costume_id.
class MstCharaCostumeData : public MstItemBase {
public:
    using AnimationNames = std::map<DEFINE_APP::AVATAR::ANIMATION, std::string>;

    MstCharaCostumeData() = default;
    explicit MstCharaCostumeData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(chara_costume_id)}; }

    // ---- item answers ----
    DEFINE_APP::ITEM_TYPE itemType() const override { return DEFINE_APP::ITEM_TYPE::CHARA_COSTUME; }
    std::optional<std::string> itemName() const override { return costume_name; }
    // The character's full name and a fixed suffix; empty when the
    // character row is missing.
    std::string itemDescription() const override;

    // Guarded lookup of the wearer; null (and a log line) when missing.
    std::shared_ptr<MstCharaData> mstChara() const;
    // The avatar's animation name per action, NEUTRAL to UNIQUE (NEUTRAL is
    // always empty; OTHER has no entry). Built once.
    const AnimationNames& animationNameHash() const;
    // Some action has an animation, so the avatar needs the series' bundle.
    bool isNeedAssetBundle() const;
    // "animation/avatar/" and the series id filled to three digits.
    std::string assetBundleName() const;
    // The series shows its characters in monster form; false when the
    // series row is missing.
    bool isNocta() const;

    int32_t chara_costume_id = 0;
    int32_t chara_id = 0;
    int32_t card_series_id = 0;
    std::string costume_name;
    std::string anim_walk, anim_holding, anim_release, anim_turn, anim_dance, anim_sing, anim_wave_one_hand,
        anim_wave_two_hand, anim_glad, anim_angry, anim_sad, anim_enjoy, anim_surprised, anim_applause, anim_shy,
        anim_happy, anim_unique;

private:
    mutable std::optional<AnimationNames> animationNameHash_;
};

// m_chara_trust_rank, keyed by chara_id then trust_rank.
class MstCharaTrustRankData : public MstBaseData {
public:
    MstCharaTrustRankData() = default;
    explicit MstCharaTrustRankData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(chara_id), AppValue(trust_rank)}; }

    int32_t id = 0;
    int32_t chara_id = 0;
    int32_t trust_rank = 0;
    // Total trust experience at which the rank is reached.
    int32_t trust_exp = 0;
    int32_t item_group_id = 0;
    // An ITEM_TYPE name in any letter case (CHARA_STORY or CHARA_VOICE) for
    // what the rank unlocks; empty for nothing.
    std::string type;
    int32_t target_id = 0;
};

// m_chara_voice, keyed by chara_id then chara_voice_id (text).
class MstCharaVoiceData : public MstBaseData {
public:
    MstCharaVoiceData() = default;
    explicit MstCharaVoiceData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(chara_id), AppValue(chara_voice_id)}; }

    // Guarded lookup of the speaker; null (and a log line) when missing.
    std::shared_ptr<MstCharaData> mstChara() const;

    std::string chara_voice_id;
    int32_t chara_id = 0;
    std::string play_type;
    std::string action_type;
    std::string general_param1;
    std::string general_param2;
    std::string general_param3;
    std::string voice_name;
    std::string voice_words;
    // Ends in ".acb" once read.
    std::string file_name;
    std::string cue_name;

    // play_type and action_type split at every "&", empty parts kept; empty
    // lists for empty columns. Set once the row is read.
    std::vector<std::string> playTypes;
    std::vector<std::string> actionTypes;
};

// m_card_series, keyed by card_series_id.
class MstCardSeriesData : public MstBaseData {
public:
    MstCardSeriesData() = default;
    explicit MstCardSeriesData(const AppDataPtr& row) { MstRowReader::Fill(*this, row); }
    static const FieldTable& Fields();
    std::vector<AppValue> primaryKeys() const override { return {AppValue(card_series_id)}; }

    int32_t card_series_id = 0;
    std::string name;
    bool is_nocta = false;
};
