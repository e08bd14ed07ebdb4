#pragma once

#include <memory>
#include <string>
#include <vector>

namespace shaadi {

// A static method of the app's Java side, found by class, name and JNI
// signature. Dropping it releases what the lookup holds (on a phone: the
// local reference to the class).
class JavaMethod {
public:
    virtual ~JavaMethod() = default;
    // Calls the method with string arguments; a method returning a String
    // gives it back, any other gives "".
    virtual std::string call(const std::vector<std::string>& args) = 0;
};

// The one door to the Java side: a phone build puts its JNI glue behind it,
// the desktop build a stand-in, the tests a recorder.
class JavaSide {
public:
    virtual ~JavaSide() = default;
    // Nothing when the class or the method is not there.
    virtual std::unique_ptr<JavaMethod> findStaticMethod(const std::string& classPath,
                                                         const std::string& name,
                                                         const std::string& signature) = 0;
};

// The Java side in use (not owned); none: every lookup fails.
void setJavaSide(JavaSide* side);
JavaSide* javaSide();

// Class paths of the app's Java side (slash-separated, as JNI names them).
inline constexpr const char* kActivityClassPath = "com/example/shaadiprep/AppActivity";
inline constexpr const char* kAlertHelperClassPath = "com/example/shaadiprep/NativeAlertHelper";

// The store page of the game the title screen promotes ("Mithai Magic" on
// the poster and the more-games icon).
inline constexpr const char* kCrossPromoStoreUrl =
    "https://store.example.com/store/apps/details?id=com.example.mithaimagic";

// JNI signatures the game uses.
inline constexpr const char* kVoidSignature = "()V";
inline constexpr const char* kShowNativeAlertSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
    "String;)Ljava/lang/String;";

} // namespace shaadi
