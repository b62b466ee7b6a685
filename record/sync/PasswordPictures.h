#pragma once

// The nine pictures of a picture password, by the key the server stores
// and the name a child reads (the sign-in's buttons, the login cards).
struct PasswordPictureName {
    const char* key;
    const char* name;
};
inline constexpr PasswordPictureName kPasswordPictures[] = {
    {"apple", "苹果"}, {"cat", "小猫"}, {"sun", "太阳"},  {"fish", "小鱼"}, {"star", "星星"},
    {"tree", "大树"},  {"car", "汽车"}, {"ball", "皮球"}, {"flower", "花"},
};
