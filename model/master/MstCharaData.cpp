/*
 * Ties the columns of five character tables to the members of their row classes and derives
 * further values from those members. Each Fields() builds its table on the first call and hands
 * out that same one afterwards; the voice table adds a step after reading that completes the file
 * name and splits two columns. Costumes and voices find their character through MasterTables by
 * chara_id, and a costume finds its series by card_series_id, so these answers depend on what
 * those tables hold at the time of the call. A costume's animation map comes from its own columns
 * and is kept after first use.
 */
#include "model/master/MstCharaData.h"

#include "data/define/DefineAppRoom.h"
#include "model/master/MasterTables.h"

namespace {

// Every part between the separators, empty ones included; no parts for an
// empty text.
std::vector<std::string> SplitKeepEmpty(const std::string& text, char separator) {
    // A text that isn't empty gives one part more than it has separators: "a&&b" gives "a", "" and
    // "b", and "a&" gives "a" and "".
    std::vector<std::string> parts;
    // Without this return an empty text would come out as one empty part instead of none.
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // Also reached when the text ends in a separator: start then equals the length, for
            // which substr returns an empty string instead of throwing.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        // Stepping over the separator moves the search forward on every round, so the loop must
        // reach the last part.
        start = at + 1;
    }
}

}  // namespace

// ---- MstCharaData ----

const FieldTable& MstCharaData::Fields() {
    using R = MstCharaData;
    // A function-local static is built once, on the first call, so the returned reference stays
    // good for later callers. Each Add pairs a column name with the member that holds it, so
    // renaming a member must leave the quoted name alone.
    static const auto table = FieldTableOf<R>("MstCharaData")
                                  .Add("chara_id", &R::chara_id)
                                  .Add("chara_sei", &R::chara_sei)
                                  .Add("chara_sei_ruby", &R::chara_sei_ruby)
                                  .Add("chara_mei", &R::chara_mei)
                                  .Add("chara_mei_ruby", &R::chara_mei_ruby)
                                  .Add("cast_name", &R::cast_name)
                                  .Add("chara_type", &R::chara_type)
                                  .Add("flavor_text", &R::flavor_text)
                                  .Add("default_image_card_id", &R::default_image_card_id)
                                  .Add("growboard_id", &R::growboard_id)
                                  .Add("job", &R::job)
                                  .Add("birthday", &R::birthday)
                                  .Add("zodiac", &R::zodiac)
                                  .Add("blood_type", &R::blood_type)
                                  .Add("height", &R::height)
                                  .Add("like", &R::like)
                                  .Add("dislike", &R::dislike)
                                  .Add("hobby", &R::hobby)
                                  .Add("default_chara_actor_id", &R::default_chara_actor_id)
                                  .Add("default_chara_actor_pose_id", &R::default_chara_actor_pose_id)
                                  .Add("is_display", &R::is_display)
                                  .Add("is_tutorial", &R::is_tutorial);
    return table;
}

// The blank is added even when a part is empty, so a character with only a given name gets a
// leading blank.
std::string MstCharaData::charaFullName() const { return chara_sei + " " + chara_mei; }

// ---- MstCharaCostumeData ----

const FieldTable& MstCharaCostumeData::Fields() {
    using R = MstCharaCostumeData;
    // The anim_ columns may be empty, which means that the costume has no animation for that
    // action; isNeedAssetBundle() relies on this.
    static const auto table = FieldTableOf<R>("MstCharaCostumeData")
                                  .Add("chara_costume_id", &R::chara_costume_id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("card_series_id", &R::card_series_id)
                                  .Add("costume_name", &R::costume_name)
                                  .Add("anim_walk", &R::anim_walk)
                                  .Add("anim_holding", &R::anim_holding)
                                  .Add("anim_release", &R::anim_release)
                                  .Add("anim_turn", &R::anim_turn)
                                  .Add("anim_dance", &R::anim_dance)
                                  .Add("anim_sing", &R::anim_sing)
                                  .Add("anim_wave_one_hand", &R::anim_wave_one_hand)
                                  .Add("anim_wave_two_hand", &R::anim_wave_two_hand)
                                  .Add("anim_glad", &R::anim_glad)
                                  .Add("anim_angry", &R::anim_angry)
                                  .Add("anim_sad", &R::anim_sad)
                                  .Add("anim_enjoy", &R::anim_enjoy)
                                  .Add("anim_surprised", &R::anim_surprised)
                                  .Add("anim_applause", &R::anim_applause)
                                  .Add("anim_shy", &R::anim_shy)
                                  .Add("anim_happy", &R::anim_happy)
                                  .Add("anim_unique", &R::anim_unique);
    return table;
}

// Looks the character up anew on each call, so the text follows the current m_chara table. The
// suffix says that this is the outfit the character wears when spending time at the academy.
std::string MstCharaCostumeData::itemDescription() const {
    auto chara = mstChara();
    return chara ? chara->charaFullName() + "が学園で過ごす際に着用する衣装。" : std::string();
}

// The message given to the lookup says that the chara_id key doesn't exist in m_chara. Callers
// must test the result for null, as itemDescription() does.
std::shared_ptr<MstCharaData> MstCharaCostumeData::mstChara() const {
    return MstLookup::Guarded(MasterTables::instance().chara().get(), chara_id,
                              "[MstCharaCostumeData] m_charaに存在しないキー chara_id -> ");
}

// The map is a snapshot of the anim_ members taken on the first call. Fill the row before that,
// because later changes to those members don't reach the map.
const MstCharaCostumeData::AnimationNames& MstCharaCostumeData::animationNameHash() const {
    if (!animationNameHash_) {
        using A = DEFINE_APP::AVATAR::ANIMATION;
        // Actions without an animation are entered with an empty name rather than left out, so a
        // lookup from NEUTRAL to UNIQUE finds an entry. anim_sing is stored under the key SIGN.
        animationNameHash_ = AnimationNames{
            {A::NEUTRAL, std::string()},
            {A::WALK, anim_walk},
            {A::HOLDING, anim_holding},
            {A::RELEASE, anim_release},
            {A::TURN, anim_turn},
            {A::DANCE, anim_dance},
            {A::SIGN, anim_sing},
            {A::WAVE_ONE_HAND, anim_wave_one_hand},
            {A::WAVE_TWO_HAND, anim_wave_two_hand},
            {A::GLAD, anim_glad},
            {A::ANGRY, anim_angry},
            {A::SAD, anim_sad},
            {A::ENJOY, anim_enjoy},
            {A::SURPRISED, anim_surprised},
            {A::APPLAUSE, anim_applause},
            {A::SHY, anim_shy},
            {A::HAPPY, anim_happy},
            {A::UNIQUE, anim_unique},
        };
    }
    // The optional holds a value by now, either from an earlier call or from the block above. The
    // reference points into this row and must not outlive it.
    return *animationNameHash_;
}

// NEUTRAL's name is empty and so can't make this true by itself; one filled anim_ column is
// enough. The first call also builds the map.
bool MstCharaCostumeData::isNeedAssetBundle() const {
    for (const auto& [animation, name] : animationNameHash())
        if (!name.empty()) return true;
    return false;
}

// Built from the series id, not the costume id, so costumes of one series share one bundle name.
// It doesn't check isNeedAssetBundle(), so callers should ask that first.
std::string MstCharaCostumeData::assetBundleName() const {
    return DEFINE_APP::ROOM::ASSET_BUNDLE::GetAnimationAvatar(std::to_string(card_series_id));
}

bool MstCharaCostumeData::isNocta() const {
    // Unlike the character lookups, this one passes no message; a missing series simply counts as
    // not nocta.
    auto series = MstLookup::Quiet(MasterTables::instance().CardSeries().get(), card_series_id);
    return series && series->is_nocta;
}

// ---- MstCharaTrustRankData ----

const FieldTable& MstCharaTrustRankData::Fields() {
    using R = MstCharaTrustRankData;
    // The id column is read but isn't the key: a row is identified by chara_id together with
    // trust_rank.
    static const auto table = FieldTableOf<R>("MstCharaTrustRankData")
                                  .Add("id", &R::id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("trust_rank", &R::trust_rank)
                                  .Add("trust_exp", &R::trust_exp)
                                  .Add("item_group_id", &R::item_group_id)
                                  .Add("type", &R::type)
                                  .Add("target_id", &R::target_id);
    return table;
}

// ---- MstCharaVoiceData ----

const FieldTable& MstCharaVoiceData::Fields() {
    using R = MstCharaVoiceData;
    static const auto table = FieldTableOf<R>("MstCharaVoiceData")
                                  .Add("chara_voice_id", &R::chara_voice_id)
                                  .Add("chara_id", &R::chara_id)
                                  .Add("play_type", &R::play_type)
                                  .Add("action_type", &R::action_type)
                                  .Add("general_param1", &R::general_param1)
                                  .Add("general_param2", &R::general_param2)
                                  .Add("general_param3", &R::general_param3)
                                  .Add("voice_name", &R::voice_name)
                                  .Add("voice_words", &R::voice_words)
                                  .Add("file_name", &R::file_name)
                                  .Add("cue_name", &R::cue_name)
                                  .AfterRead([](R& r) {
                                      // "voice01" becomes "voice01.acb", while a name that already
                                      // contains ".acb" is left alone, so running the step twice
                                      // doesn't add it twice. An empty name stays empty instead of
                                      // becoming a bare extension.
                                      if (!r.file_name.empty() && r.file_name.find(".acb") == std::string::npos)
                                          r.file_name += ".acb";
                                      // Assigning replaces the whole list, so nothing from an
                                      // earlier read stays behind. The play_type text itself is
                                      // kept unsplit.
                                      r.playTypes = SplitKeepEmpty(r.play_type, '&');
                                      r.actionTypes = SplitKeepEmpty(r.action_type, '&');
                                  });
    return table;
}

// Same lookup as for costumes, with a message naming this class so that the log shows which table
// held the unknown chara_id.
std::shared_ptr<MstCharaData> MstCharaVoiceData::mstChara() const {
    return MstLookup::Guarded(MasterTables::instance().chara().get(), chara_id,
                              "[MstCharaVoiceData] m_charaに存在しないキー chara_id -> ");
}

// ---- MstCardSeriesData ----

const FieldTable& MstCardSeriesData::Fields() {
    using R = MstCardSeriesData;
    // MstCharaCostumeData::isNocta() reads is_nocta from these rows, found by card_series_id.
    static const auto table = FieldTableOf<R>("MstCardSeriesData")
                                  .Add("card_series_id", &R::card_series_id)
                                  .Add("name", &R::name)
                                  .Add("is_nocta", &R::is_nocta);
    return table;
}
