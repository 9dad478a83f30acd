#pragma once
// A read-and-write property of a user record: a getter named as the property
// and a setter beside it, over a private member `name_`.

#define USER_PROPERTY(Type, name, setter) \
public: \
    const Type& name() const { return name##_; } \
    void setter(const Type& value) { name##_ = value; } \
\
private: \
    Type name##_
