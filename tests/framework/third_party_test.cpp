// The third-party libraries are built for the Windows target and work there.
#include <gcrypt.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

TEST(ThirdParty, TinyXmlParsesWithStlStrings)
{
    TiXmlDocument doc;
    doc.Parse("<qjdb version='1.0'><a/></qjdb>");
    ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
    const TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ValueStr(), std::string("qjdb"));
    // The overload taking a std::string answers a pointer to one, hence the dereference; TinyXML
    // has it only when built for STL.
    EXPECT_EQ(*root->Attribute(std::string("version")), "1.0");
}

TEST(ThirdParty, LibgcryptHasTwofish)
{
    // This call also initialises libgcrypt, so it comes before the other calls.
    ASSERT_NE(gcry_check_version(nullptr), nullptr);
    // 16 bytes are the 128 bits of the key.
    EXPECT_EQ(gcry_cipher_get_algo_keylen(GCRY_CIPHER_TWOFISH128), 16u);
}
