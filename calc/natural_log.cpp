// SPDX-License-Identifier: GPL-3.0-or-later
// The natural logarithm of an extended value, computed with integers alone,
// so that every machine gives the same bits.
//
// Method.  x = m * 2^E with m in [1, 2).  A table gives a reciprocal r_j of
// m with 25 bits, j = round((m - 1) * 128), and the reduced argument
// t = m * r_j - 1 is exact as an integer multiple of 2^-87, |t| < 2^-8 (1 +
// 2^-16).  Then
//
//   ln x = E ln 2 - ln r_j + ln(1 + t),   ln(1 + t) = t P(t),
//   P(t) = 1 - t/2 + t^2/3 - t^3/4 + ...,
//
// with P evaluated by Horner's rule in unsigned fixed point of F = 64 L bits
// (L limbs of 64 bits).  For j = 0 (r = 1) and E = 0, and for j = 128 (r =
// 1/2) and E = -1, that is for x in [1, 1 + 2^-8) and [1 - 2^-9, 1), the
// result is t P(t) alone, a product that keeps its full relative accuracy
// however close x is to 1.  Elsewhere the three terms are summed in fixed
// point with 16 integer bits; there |ln x| > 2^-9.01, so the sum loses at most
// 26 leading bits.
//
// Accuracy.  Every operation rounds down and its error is bounded (see
// Estimate below): an estimate of F bits, normalised, is within
//   4 * 2^c units of its last bit of ln x, c <= 26 its normalising shift,
// in the sum, and within 4 * 2^c units, c <= 3, in the product.  The
// estimate is rounded only when no rounding midpoint of the 64-bit result
// can lie within that distance (Ziv's strategy): first with F = 128, which
// decides all but about one operand in 2^35, and otherwise with F = 256.  The
// second estimate is within 2^28 units of 2^-256 relative, that is within
// 2^-164 units in the last place of the result.  So the result is the
// correctly rounded ln x (to nearest, ties to even; ln x is transcendental
// for x != 1, so there are no ties) for every operand whose logarithm does
// not lie within 2^-164 units in the last place of a midpoint, and within
// 1/2 + 2^-164 units in the last place for any other.  No such operand is
// known; among the 2^78 normal operands about 2^-85 are to be expected.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "calc/extended.h"

namespace lumivex {
namespace {

__extension__ typedef unsigned __int128 Wide;
using Word = std::uint64_t;

// An unsigned number of L 64-bit limbs, lowest limb first.
template <std::size_t L>
using Limbs = std::array<Word, L>;

// ln 2, rounded down to 256 fraction bits, lowest limb first.
constexpr Limbs<4> kLn2 = {0x8A0D175B8BAAFA2Bu, 0x40F343267298B62Du, 0xC9E3B39803F2F6AFu, 0xB17217F7D1CF79ABu};

// -ln r_j, rounded down to 256 fraction bits, lowest limb first.
constexpr std::array<Limbs<4>, 129> kMinusLnReciprocal = {{
    {0x0000000000000000u, 0x0000000000000000u, 0x0000000000000000u, 0x0000000000000000u},  // j = 0
    {0xABEC7F4E07AF4E41u, 0x0933B4C78253A6DBu, 0xC376958E73181828u, 0x01FE02B6B106790Fu},  // j = 1
    {0x59C97D696D51B379u, 0x95AE686E1BBA33BEu, 0xF3DB4E851A0255C6u, 0x03F815121F807C81u},  // j = 2
    {0xC93D212678B55C69u, 0xA917BBBD0FE210B9u, 0x49FD4F89B045824Cu, 0x05EE46B3F56C470Cu},  // j = 3
    {0xB3A9B763F2702E62u, 0x6AB69DB344597813u, 0x3E345A474877F502u, 0x07E0A6439E0CE013u},  // j = 4
    {0xC6AEAB5035D48E75u, 0xAF9022EAEF5A6BC5u, 0x80A727D55E916E74u, 0x09CF4370FF5EC69Cu},  // j = 5
    {0xA458A35C3C4A28BBu, 0x6881EB2ECC0E71AEu, 0x1A7E670C7BFEE3D2u, 0x0BBA2CDF196E91ABu},  // j = 6
    {0xC9C1EB5E406AF36Du, 0x307187D0FF29A9B8u, 0x468C9F82513B82E0u, 0x0DA16F048CB8EAA9u},  // j = 7
    {0x915E1C9A8FF42820u, 0x7DEEC4AAED5747B8u, 0xBE64B36220446343u, 0x0F85185008B153B0u},  // j = 8
    {0xC3EF69BFC7B8E8CFu, 0xFA09036899D530DBu, 0x625C4A6B288052C6u, 0x11653710A37AE32Au},  // j = 9
    {0x5AA340610F4BD96Bu, 0x48541FBAF9C67697u, 0x9980DB65A3050A57u, 0x1341D7461BD1DD12u},  // j = 10
    {0x7883CB808070321Au, 0xB35BBCD9DFAA6A6Au, 0x27899EE7864688A4u, 0x151B06DD0618522Bu},  // j = 11
    {0x8D54B4FB2E51F27Eu, 0x50A9A2983D991256u, 0xE499A7ED19B784CEu, 0x16F0D272E56B4CBBu},  // j = 12
    {0xA15217124A7D8B16u, 0x825747BEEA8E67B6u, 0xACC0F5BB48199CAEu, 0x18C3465E319B4515u},  // j = 13
    {0xCB74EA910C52D244u, 0x71228CE3AA6E282Cu, 0x0BD4C546E5EBB245u, 0x1A926D8A4AD56FE5u},  // j = 14
    {0x36B389F150CE3DFAu, 0x997492764A8C646Eu, 0xD6187F8161C5B69Du, 0x1C5E54BF5BC74795u},  // j = 15
    {0x520FE85706E1EE0Eu, 0x0E3DAB2F119092F0u, 0xEA87D53753F76AB3u, 0x1E27074E2AF2E7E9u},  // j = 16
    {0x5CA27CFBD8DA86DEu, 0xE73B4309A8E1F948u, 0x2E519F4E87A3D153u, 0x1FEC9141DBEABB2Au},  // j = 17
    {0x61151B86DA1CE316u, 0xF7C60E9E1F41CAB5u, 0x2EE31F2C300BC6F2u, 0x21AEFD19A11CB4CDu},  // j = 18
    {0xBED45C7DFE098EB0u, 0x24177896274BB18Fu, 0x0C0C49208C0897CDu, 0x236E56025ECF4F72u},  // j = 19
    {0x6C01CB85380476DFu, 0xC0150FC920831DC7u, 0x0BB3295945086A5Eu, 0x252AA5883FEA5BB8u},  // j = 20
    {0x69682747C55C2573u, 0x48726BFCA8884A9Fu, 0x9B2D8051B7D52017u, 0x26E3F82C3D1EE93Fu},  // j = 21
    {0x415E017C5D267360u, 0x8F459A2E9863C712u, 0xA7ACE946534FB1D7u, 0x289A567196FA51EFu},  // j = 22
    {0x7E1C52CC058556E6u, 0xEE1CC0AAACCA97E4u, 0xC803ADDCEB88A34Cu, 0x2A4DCBCB43686F4Du},  // j = 23
    {0x35B44F6BE0789A97u, 0x2A4B6244F78D7FCAu, 0xE7C3E96397A0CB52u, 0x2BFE60C14F27A990u},  // j = 24
    {0x523FE1745042FE7Au, 0xDE31B2297E39E234u, 0xA8EC15D6C9A4BACFu, 0x2DAC1F9C33A43DFCu},  // j = 25
    {0x92F98FF8D87FE1AEu, 0x517E7FD324387B7Bu, 0xC6D65AE961656225u, 0x2F57120821B2123Fu},  // j = 26
    {0x300AD14A336B4885u, 0x65F2878E5399CFEBu, 0x40137953937757A9u, 0x30FF410C419229A2u},  // j = 27
    {0x6E87796A7CDB4D15u, 0xEF8375F2C5F935DAu, 0x826005C6C6A7C5A1u, 0x32A4B501E8AD6F0Cu},  // j = 28
    {0xD956C0F126B6AB01u, 0x814AB8F6EE454B76u, 0x6E220B9FDE02FA72u, 0x344777FFC56ACE32u},  // j = 29
    {0x6BE692F490228284u, 0xBA906449CFA1096Cu, 0x9CB9CA2F9BF293A6u, 0x35E79231017FFC79u},  // j = 30
    {0x2A4A77E8E62949BEu, 0x2B8A7D5FC63755E3u, 0xF3AD8F3199CF555Eu, 0x37850D7C5B19D71Bu},  // j = 31
    {0xB0554A34C8AEEA38u, 0x6543C8549A3649A7u, 0x4BAEE890AA5DEF40u, 0x391FEF4F35344B58u},  // j = 32
    {0x416384D8A54E6BECu, 0x9582681F1DE97274u, 0x22183147BFF27738u, 0x3AB842869F772F37u},  // j = 33
    {0x2F18801906736AA4u, 0xC78C676F29878C48u, 0xD50FD51952958010u, 0x3C4E0EBC55E5CDD3u},  // j = 34
    {0xCC749F8AB29D67E4u, 0x71946FFFC7ED1F3Au, 0x31C1BE836736F78Bu, 0x3DE15BFBB8B2802Cu},  // j = 35
    {0xCDF99EACAE7B5133u, 0x77AD9C36122DDE40u, 0xAAA1ADC488BEE96Cu, 0x3F72317ABC7C871Au},  // j = 36
    {0x78128CC791BC16C4u, 0xF657D53F026ABF85u, 0x89FC0E2D49043D9Bu, 0x410096DAD341278Bu},  // j = 37
    {0x957DCBB3BF970F83u, 0x178B079E69743AFCu, 0xCFF355B71F4A37E8u, 0x428C9429CE43BF7Du},  // j = 38
    {0x825209B43DFF1219u, 0xAE364926EE66AD63u, 0x7E6DD7DD80E28BF2u, 0x44162F46B92B8662u},  // j = 39
    {0x385BE41A47A8384Bu, 0x34C25A03BD99F27Bu, 0x731CBB19717D1794u, 0x459D725EAE98448Eu},  // j = 40
    {0xA5598347553A741Du, 0xD6F38D821F78A5C9u, 0x1A38F05639369C90u, 0x472262CDA667F20Fu},  // j = 41
    {0x91BBE0008FA38187u, 0x68D266E85C6B2EA5u, 0x0A11F2DD75CAA96Eu, 0x48A5079B3DE5A451u},  // j = 42
    {0x12BCE72DE00A172Cu, 0xE39A1E850F847922u, 0xD24BE945963EE0AFu, 0x4A25682F7A1A8F7Au},  // j = 43
    {0x826EBF1ACDBC0D0Du, 0xCD05F83AAFA48546u, 0xB3246F6975C288D0u, 0x4BA38AFB8474C2F0u},  // j = 44
    {0x1A323FB2B7FD527Fu, 0x75E349C7F511ECE7u, 0x15A1BFB73187DCA2u, 0x4D1F76CA61F56559u},  // j = 45
    {0x9F3C209539B8FAF8u, 0x9CF65848DC7C0F59u, 0xBCD73B25897912C4u, 0x4E993165A517A79Cu},  // j = 46
    {0xA44ABBB4D54BDF5Au, 0x6FF1BBC200D48B76u, 0x304A76906E8FEF3Du, 0x5010C2481A9F9316u},  // j = 47
    {0x8A2BF730B87CED2Eu, 0x2E88E12671AA567Eu, 0x2DE234224B2265ABu, 0x51862E88717B29F4u},  // j = 48
    {0xD1C73C959D584139u, 0xA89AC22F8EACBA5Bu, 0x326527314B6E780Eu, 0x52F97E4DDDE2838Du},  // j = 49
    {0xB42B2C94B0851AFDu, 0x3D44BC20C65F770Au, 0x24F514540129C53Fu, 0x546AB5F0B7E0B7EFu},  // j = 50
    {0x80C844A6DC47A885u, 0x32C9D547BA0E9A3Du, 0x6AE554DE647E7CFEu, 0x55D9DCDB1569D054u},  // j = 51
    {0x83F7A515BE04E77Au, 0x4500AF6DCBFDDD23u, 0x3632851D5524F348u, 0x5746F69560273E62u},  // j = 52
    {0x21D6F257F6859ED8u, 0x6720350CCE5E4677u, 0xBD65467ABD2404B1u, 0x58B20B24E71E8A8Fu},  // j = 53
    {0xF05E8DE4FAA9C7C0u, 0x3EC4C6D7902DCD45u, 0x0AF1D8139021556Du, 0x5A1B200E6C52D1D9u},  // j = 54
    {0x7DF629C43D28B077u, 0x11AD779D328F5C36u, 0x4E54BEB9B744ABE0u, 0x5B823B1EAE87A962u},  // j = 55
    {0x3125802DD5589836u, 0x0C26632E27175502u, 0x892EB540A5AF7B00u, 0x5CE75F8AEF4026F3u},  // j = 56
    {0xDCF2FF7A9CC43E26u, 0x877AFA3D3230DF78u, 0x5763673F447BAEF4u, 0x5E4A9517751E9F10u},  // j = 57
    {0x99D34C57C2DE3DE7u, 0x62152219410AF980u, 0xCE979EE7EA598CABu, 0x5FABE0F20ABF0D9Au},  // j = 58
    {0xD6B96167D457B6D9u, 0x1439A1345601A630u, 0xEC4E93C468247530u, 0x610B47147A2C6AECu},  // j = 59
    {0x77D456DF108A49E1u, 0x46298B3217DF4621u, 0x9C6ECF964AC40D57u, 0x6268CEA305098EF6u},  // j = 60
    {0xBD56F269140105BBu, 0xCFBEB894F770A573u, 0x5DB2825373C070F7u, 0x63C47A9ED98B3EFAu},  // j = 61
    {0xF6050D1AD0A7671Cu, 0x753AC189D39C90ADu, 0x3354A29EFD79E933u, 0x651E4FB8845C2D09u},  // j = 62
    {0x810D4C1B05785A68u, 0x2EEC5782F5B75E03u, 0xA4BB423361D37EBBu, 0x667655D85F822EF6u},  // j = 63
    {0x87C81962D4A72BF6u, 0x38DCBC19ABADF504u, 0xDA2B2F125A9DDB5Au, 0x67CC8F32FE614FCAu},  // j = 64
    {0x0D755DFB9D956EDAu, 0x5D126EADF4856A6Bu, 0xF2A1447AD5ABAEB4u, 0x692102AF96EC3F77u},  // j = 65
    {0x8F3B294858EC3E8Fu, 0xFD83095A22EA5E09u, 0x214B877C99939C22u, 0x6A73B2EE6821483Du},  // j = 66
    {0x64C0521E2B749321u, 0xBA71ECCCB39047C0u, 0xCE04EB64CAC37379u, 0x6BC4A4431DE1CF56u},  // j = 67
    {0x95569C4AC4164D7Bu, 0xE7E9BC09549C8FFAu, 0xFBBA22FB8EB30875u, 0x6D13DE47323D9952u},  // j = 68
    {0xB42CBBA2F9B36229u, 0x07E9B52114AFF9EDu, 0x3EC8B57912740876u, 0x6E6162B24C43FC86u},  // j = 69
    {0x5FC42310081B8A8Du, 0x81713722455D5761u, 0x1874DEC445C07B4Au, 0x6FAD367A9C6DEFE6u},  // j = 70
    {0x84E7BC272C783269u, 0x70AF5F6A2740E91Bu, 0xCF05ACA7BF1C758Eu, 0x70F75ECD36B539F0u},  // j = 71
    {0x82CFAAABB49F8F77u, 0xEFFF0839B68EC059u, 0x9764FBCC002A892Bu, 0x723FDF7E6A6898B0u},  // j = 72
    {0x57E37AEB01E8641Bu, 0xE5A2EAE211564971u, 0xF4B440C97D4769D8u, 0x7386BC9217CFC175u},  // j = 73
    {0x9F516D2EDBBDC815u, 0x70DFAE37F152CBCDu, 0x7B24C91A4E6C0C75u, 0x74CBFA3C03AF5E8Fu},  // j = 74
    {0x9E2B8447EACBAF0Du, 0x59EAA1C24EA20419u, 0x45709B54FC2DF8BFu, 0x760F9CE028BD03F3u},  // j = 75
    {0x33D13E5860AA63ADu, 0xDE83BDB43D3BA363u, 0x9888B5C9D42B97F0u, 0x7751A77B0712B01Bu},  // j = 76
    {0x0FD9282EC41628E7u, 0xB268D8A7A1B823B5u, 0xF63D163FD3C38392u, 0x78922065F1B0987Au},  // j = 77
    {0x8B953E357332ED8Bu, 0x4B005550C15CA670u, 0xF68D699D97D022AFu, 0x79D1095F5A1E22ADu},  // j = 78
    {0xA4143E4A25E6DA34u, 0xF4582A1F26AAF156u, 0x73BA4DDAA3DC7BA1u, 0x7B0E67831A3306EFu},  // j = 79
    {0x89958529ADEE44ACu, 0x2D3BC478541B4041u, 0x71F9EEF72846079Bu, 0x7C4A3CDEBC1BE4CDu},  // j = 80
    {0x8DF53274D8DA9C44u, 0x88A20F1604552F1Du, 0x15C502ADE8088407u, 0x7D849087C0A2E247u},  // j = 81
    {0xC0C030DA7382BAECu, 0x9CF5A693D88B2384u, 0xBEB9243F7B1BA464u, 0x7EBD6199E3CCAFEEu},  // j = 82
    {0xDA7151F92781CA7Cu, 0x0047EBDC437D7EFAu, 0x5F2C03DCCF60F189u, 0x7FF4B7815FD29356u},  // j = 83
    {0xE1B9A80F3B14AE43u, 0xE9696A2CBD744094u, 0xE34996A1EAE8DF18u, 0x812A94ED2E87FE34u},  // j = 84
    {0x1577076835644C64u, 0x66F266733C120E65u, 0xE606CE06917B00FAu, 0x825EFCAF49369AB1u},  // j = 85
    {0xA855F77BF4113BD8u, 0x25CE5B8F33D918D0u, 0xBCBE8FDE11C40C0Fu, 0x8391F368E6FA2692u},  // j = 86
    {0xF35FF310327BD453u, 0x946BE2AEC15246F7u, 0xFED4AD4F7535CD66u, 0x84C37A8AB9A90648u},  // j = 87
    {0x059ABFE5CC80296Fu, 0x8B5EAAE256D86AB3u, 0xC4BDAEF4553FF0B9u, 0x85F39701295417B4u},  // j = 88
    {0x809390CF58E0D069u, 0xAF436A7D652DF55Du, 0x572EF4CA0746F98Cu, 0x87224C328E645FBFu},  // j = 89
    {0x37849438E72FEAD8u, 0x8B6EA19486914DC3u, 0x1F8487B12F2FCBA0u, 0x884F9DA96A64FA0Fu},  // j = 90
    {0x98E42FDB9A216AE0u, 0x7151A5A17BF1B34Eu, 0x09357DABEAF07330u, 0x897B8D5E9F7E207Au},  // j = 91
    {0x4E94CC9457C8D590u, 0xBA2A18B22FBB9DF0u, 0x79A9E8084BAEAE44u, 0x8AA61F1FA6AF716Cu},  // j = 92
    {0x8CB72E5A90B8783Au, 0xDA013E69B28D27C8u, 0x3052C24BFB4694C7u, 0x8BCF5524C4CD4990u},  // j = 93
    {0x1F8CA313FDA2B240u, 0x3D360F7C65CAF58Au, 0xE5E903164650F065u, 0x8CF7353B3E4B8B82u},  // j = 94
    {0x00DF37CC6D95A89Eu, 0x6718D5E4C7D578CCu, 0xA79424FE035F8B69u, 0x8E1DC02389E18104u},  // j = 95
    {0x5BAB1EC264C38D7Fu, 0xA3E8E94902FF8B82u, 0x62A92F9F3275F2DBu, 0x8F42FA338206C9EFu},  // j = 96
    {0xF4E8D90B22C4AEC1u, 0x0C6699E1DDAB9ED4u, 0x81E2C303549837DEu, 0x9066E624955B81BAu},  // j = 97
    {0x901B60F61DA8BA24u, 0x123854A7E3BF9F93u, 0xF1B43E6BA79639C7u, 0x918986CDF5FA1496u},  // j = 98
    {0x22100732FF8B237Au, 0xD86E51123BB9B33Au, 0x21F29132D767F2F9u, 0x92AADF24C7BE9660u},  // j = 99
    {0xE93F26FAA616D5F7u, 0xA76C61F83CD5578Cu, 0xC1F9C32098E95158u, 0x93CAF0744D88D95Bu},  // j = 100
    {0xFC228D41001C112Bu, 0x401F9D55FBF567EDu, 0xE6B4C3C3BD8242A2u, 0x94E9BFB215845F4Au},  // j = 101
    {0xA2B7D418FD243FB9u, 0x72CB7D63433E4862u, 0xD507D9E6BA842FE3u, 0x9607502E2474A8D3u},  // j = 102
    {0x468467879E1E1D0Fu, 0xCE9F7F866980533Eu, 0xA10C34A662ADE82Bu, 0x9723A1BB2013420Au},  // j = 103
    {0x75BE6061FFC5B9C3u, 0x60C89BBC09CCEDC4u, 0xAC8515008C23836Du, 0x983EB9AA7885F17Du},  // j = 104
    {0x5A2DD5B269B6B30Du, 0x64BDF8A7223E3ACDu, 0x2AB5B483C15B15C0u, 0x995899D090EB89B0u},  // j = 105
    {0xA3932D071ADB8F32u, 0x82484C3493CD2DFCu, 0x5C664DC3E5E453D4u, 0x9A714418E70EF07Fu},  // j = 106
    {0xE8C58AD4754A1128u, 0x0D8F75A6298D07D2u, 0xE81F0D7C4A3751EDu, 0x9B88BE323A3DD24Eu},  // j = 107
    {0xA8497C6263650004u, 0x6C6D05A2BBFD98C6u, 0x2213010C4E18E8B7u, 0x9C9F0692B150CD6Eu},  // j = 108
    {0x671219C49D30AB8Cu, 0x5D58B48E7D769F25u, 0x7723D1820C6DB2D5u, 0x9DB4231FFFE169FCu},  // j = 109
    {0x0E4C93F789495EE6u, 0x48A5A52541E47DAEu, 0x20FBBFC161623E53u, 0x9EC812778AB833A8u},  // j = 110
    {0x812E23FF3F708269u, 0x579AC31AB4FE1300u, 0x74F147F80AB799B4u, 0x9FDADC948B7A2A7Cu},  // j = 111
    {0x62AE16CED03E7908u, 0x570F85D5EA1A701Fu, 0x25ACECF87B951FD7u, 0xA0EC7E623395D523u},  // j = 112
    {0x3FC9988843A6240Au, 0xEDCA670889954C0Du, 0x93A224DA4255B5AEu, 0xA1FCFE35CE739F95u},  // j = 113
    {0x1ED2689AA8450F2Du, 0xB224B2A7EFA225EBu, 0x5BF76759F33EA4F7u, 0xA30C5EC4E2F65330u},  // j = 114
    {0x8A218580439CAE9Au, 0xFFB16FE418958159u, 0xAF51062E581B8A1Cu, 0xA41A9F1154471CA0u},  // j = 115
    {0x91531E7ED7AB3F2Cu, 0x83A1AED074DF2E5Eu, 0x3E408D3793267193u, 0xA527C3DD81F64891u},  // j = 116
    {0xEF9D7E3DACCC15B0u, 0x78E86A167669A502u, 0x4787A44449C1F304u, 0xA633CE386772111Du},  // j = 117
    {0x8184763B74198C94u, 0xF4CE9BE95775B603u, 0x84D787818A076F72u, 0xA73EC12DBADDB6E5u},  // j = 118
    {0xA0CD881103DC1D27u, 0x8AC5353C974F9605u, 0x59CC701AB825CF31u, 0xA8489DF40B437126u},  // j = 119
    {0x24E0C9B470215020u, 0x14D654593B28EB32u, 0xBE5023584659526Bu, 0xA95169B2DE2D7773u},  // j = 120
    {0x4908A34285354AE4u, 0x94AC0751AEBC12BFu, 0xAA292F742092BDEEu, 0xAA5923DCCCA4EF48u},  // j = 121
    {0x891302890E204E16u, 0xE275E17C42FD99EDu, 0xE2E58B72182871F0u, 0xAB5FCDE19F9D1B50u},  // j = 122
    {0xA339B4C97751E3E7u, 0x1BD66F1C2AACE4F9u, 0x978841ED9EDAA690u, 0xAC656D2E6BCC6984u},  // j = 123
    {0x4DFEEBCBD40C5176u, 0x29B063576480EAC6u, 0x4D079AD6AA87616Fu, 0xAD6A0169ACF9DFF9u},  // j = 124
    {0xFF90BF543001E911u, 0xF8CF7EBFB6095545u, 0xB7044D22F9404CE5u, 0xAE6D8E3760BB5E2Fu},  // j = 125
    {0x1BE4D8C7EE2AB58Du, 0x7F48D36D7055C63Du, 0xB04B03E765948A1Bu, 0xAF70155920B3AC06u},  // j = 126
    {0x730F9D204AC5839Cu, 0x32007237E538897Cu, 0xE3F7770809B0905Du, 0xB07196A43C474455u},  // j = 127
    {0x8A0D175B8BAAFA2Bu, 0x40F343267298B62Du, 0xC9E3B39803F2F6AFu, 0xB17217F7D1CF79ABu},  // j = 128
}};

// The reduction's reciprocals r_j = R_j / 2^24, R_j = round(2^31 / (128 + j)):
// 1 for j = 0 and 1/2 for j = 128, exactly.
constexpr int kReciprocalBits = 24;
constexpr std::array<Word, 129> kReciprocal = [] {
  std::array<Word, 129> r{};
  for (Word j = 0; j <= 128; ++j) r[j] = ((Word{1} << 32) / (128 + j) + 1) / 2;
  return r;
}();

static_assert(kReciprocal[0] == Word{1} << kReciprocalBits);
static_assert(kReciprocal[128] == Word{1} << (kReciprocalBits - 1));
static_assert(kMinusLnReciprocal[0] == Limbs<4>{});
static_assert(kMinusLnReciprocal[128] == kLn2);

// |t| < 2^-8 (1 + 2^-16) on every interval: m within 2^-8 of 1 + j/128 (and
// of one side only for j = 0 and j = 128), so m r_j - 1 is extreme at
// m = (256 + 2j +- 1) / 256.
static_assert([] {
  for (Word j = 0; j <= 128; ++j) {
    for (Word m : {256 + 2 * j - (j > 0 ? 1 : 0), 256 + 2 * j + (j < 128 ? 1 : 0)}) {
      const Word p = m * kReciprocal[j];  // m r_j - 1 = (p - 2^32) / 2^32
      const Word d = p > (Word{1} << 32) ? p - (Word{1} << 32) : (Word{1} << 32) - p;
      if (d >= (Word{1} << 24) + (Word{1} << 8)) return false;
    }
  }
  return true;
}());

constexpr int kReducedFractionBits = 63 + kReciprocalBits;  // t is a multiple of 2^-87

constexpr Wide ToWide(const Limbs<2>& a) { return (Wide{a[1]} << 64) | a[0]; }
constexpr Limbs<2> ToLimbs(Wide w) { return {static_cast<Word>(w), static_cast<Word>(w >> 64)}; }

template <std::size_t L>
constexpr Limbs<L> Add(const Limbs<L>& a, const Limbs<L>& b) {
  if constexpr (L == 2) return ToLimbs(ToWide(a) + ToWide(b));
  Limbs<L> r{};
  Word carry = 0;
  for (std::size_t i = 0; i < L; ++i) {
    const Wide s = Wide{a[i]} + b[i] + carry;
    r[i] = static_cast<Word>(s);
    carry = static_cast<Word>(s >> 64);
  }
  return r;
}

// a - b, modulo 2^(64 L).
template <std::size_t L>
constexpr Limbs<L> Subtract(const Limbs<L>& a, const Limbs<L>& b) {
  if constexpr (L == 2) return ToLimbs(ToWide(a) - ToWide(b));
  Limbs<L> r{};
  Word borrow = 0;
  for (std::size_t i = 0; i < L; ++i) {
    const Wide d = Wide{a[i]} - b[i] - borrow;
    r[i] = static_cast<Word>(d);
    borrow = static_cast<Word>(d >> 64) & 1;
  }
  return r;
}

// floor(a b / 2^(64 L)): the product of two fractions, rounded down.
template <std::size_t L>
constexpr Limbs<L> MultiplyHigh(const Limbs<L>& a, const Limbs<L>& b) {
  if constexpr (L == 2) {
    const Wide low = Wide{a[0]} * b[0];
    const Wide cross1 = Wide{a[0]} * b[1];
    const Wide cross2 = Wide{a[1]} * b[0];
    const Wide middle = (low >> 64) + static_cast<Word>(cross1) + static_cast<Word>(cross2);
    return ToLimbs(Wide{a[1]} * b[1] + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64));
  }
  std::array<Word, 2 * L> p{};
  for (std::size_t i = 0; i < L; ++i) {
    Word carry = 0;
    for (std::size_t k = 0; k < L; ++k) {
      const Wide s = Wide{a[i]} * b[k] + p[i + k] + carry;
      p[i + k] = static_cast<Word>(s);
      carry = static_cast<Word>(s >> 64);
    }
    p[i + L] = carry;
  }
  Limbs<L> r{};
  for (std::size_t i = 0; i < L; ++i) r[i] = p[i + L];
  return r;
}

// floor(a k / 2^16), for k < 2^14.
template <std::size_t L>
constexpr Limbs<L> MultiplyByWordShifted16(const Limbs<L>& a, Word k) {
  std::array<Word, L + 1> p{};
  Word carry = 0;
  for (std::size_t i = 0; i < L; ++i) {
    const Wide s = Wide{a[i]} * k + carry;
    p[i] = static_cast<Word>(s);
    carry = static_cast<Word>(s >> 64);
  }
  p[L] = carry;
  Limbs<L> r{};
  for (std::size_t i = 0; i < L; ++i) r[i] = (p[i] >> 16) | (p[i + 1] << 48);
  return r;
}

// floor(a / 2^n).
template <std::size_t L>
constexpr Limbs<L> ShiftRight(const Limbs<L>& a, int n) {
  if constexpr (L == 2) return ToLimbs(n >= 128 ? 0 : ToWide(a) >> n);
  Limbs<L> r{};
  const auto words = static_cast<std::size_t>(n / 64);
  const int bits = n % 64;
  for (std::size_t i = 0; i + words < L; ++i) {
    Word v = a[i + words] >> bits;
    if (bits != 0 && i + words + 1 < L) v |= a[i + words + 1] << (64 - bits);
    r[i] = v;
  }
  return r;
}

// a * 2^n modulo 2^(64 L).
template <std::size_t L>
constexpr Limbs<L> ShiftLeft(const Limbs<L>& a, int n) {
  if constexpr (L == 2) return ToLimbs(n >= 128 ? 0 : ToWide(a) << n);
  Limbs<L> r{};
  const auto words = static_cast<std::size_t>(n / 64);
  const int bits = n % 64;
  for (std::size_t i = words; i < L; ++i) {
    Word v = a[i - words] << bits;
    if (bits != 0 && i > words) v |= a[i - words - 1] >> (64 - bits);
    r[i] = v;
  }
  return r;
}

template <std::size_t L>
constexpr int CountLeadingZeros(const Limbs<L>& a) {
  for (std::size_t i = L; i-- > 0;) {
    if (a[i] != 0) return static_cast<int>(L - 1 - i) * 64 + std::countl_zero(a[i]);
  }
  return static_cast<int>(64 * L);
}

template <std::size_t L>
constexpr Limbs<L> FromWide(Wide w) {
  Limbs<L> r{};
  r[0] = static_cast<Word>(w);
  r[1] = static_cast<Word>(w >> 64);
  return r;
}

// The top L limbs of a 256-bit constant: the constant rounded down to 64 L
// fraction bits.
template <std::size_t L>
constexpr Limbs<L> Top(const Limbs<4>& a) {
  Limbs<L> r{};
  for (std::size_t i = 0; i < L; ++i) r[i] = a[4 - L + i];
  return r;
}

// The coefficients of P / 2: floor(2^(64 L) / (2 n)) for n = 1 ... M.
template <std::size_t L, std::size_t M>
constexpr std::array<Limbs<L>, M + 1> HalfReciprocals() {
  std::array<Limbs<L>, M + 1> d{};
  for (Word n = 1; n <= M; ++n) {
    Wide remainder = 0;
    for (std::size_t i = L; i-- > 0;) {
      const Wide part = (remainder << 64) | (i == L - 1 ? Word{1} << 63 : 0);
      d[n][i] = static_cast<Word>(part / n);
      remainder = part % n;
    }
  }
  return d;
}

template <std::size_t L, std::size_t M>
constexpr std::array<Limbs<L>, M + 1> kHalfReciprocals = HalfReciprocals<L, M>();

// x = m 2^E, t = m r_j - 1 = (tNegative ? -1 : 1) * a / 2^87.
struct Reduction {
  int exponent;
  std::size_t index;
  bool tNegative;
  Wide a;
};

Reduction Reduce(const ExtendedParts& p) {
  constexpr Word kLeadingBit = Word{1} << 63;
  const std::size_t j = static_cast<std::size_t>(((p.significand - kLeadingBit) + (Word{1} << 55)) >> 56);
  const Wide product = Wide{p.significand} * kReciprocal[j];
  constexpr Wide kOne = Wide{1} << kReducedFractionBits;
  const bool tNegative = product < kOne;
  return {p.biasedExponent - kExtendedBias, j, tNegative, tNegative ? kOne - product : product - kOne};
}

bool IsNearOne(const Reduction& r) {
  return (r.exponent == 0 && r.index == 0) || (r.exponent == -1 && r.index == 128);
}

// An estimate of ln x: (negative ? -1 : 1) * magnitude * 2^(exponent - 64 L)
// with the top bit of magnitude set, within `error` units of magnitude's
// last bit of the exact value.
template <std::size_t L>
struct Estimate {
  bool negative;
  int exponent;
  Limbs<L> magnitude;
  Word error;
};

// Error bounds, in units of 2^-F (F = 64 L), with u = |t| < 2^-7.9999:
//
// Horner's rule for h ~ P(t)/2 = sum of (-t)^(n-1) / (2n), n = 1 ... M, from
// coefficients rounded down (error in (-1, 0]) and products rounded down
// (error in (-1, 0], added or subtracted): each step adds less than 2 units
// to u times the error before, so |h - P/2| < 2 / (1 - u) < 2.02 units plus
// the truncated series, below u^M / (2 (M + 1) (1 - u)) < 0.04 units for
// (F, M) = (128, 16) and (256, 32).  kHornerError = 3.
//
// ln(1 + t) = 2 u h with u = v 2^-k, v in [1/2, 1) exact and k >= 7:
// floor(v h) errs by less than 1 + v * 3 = 4 units (kProductError), and 2 u h
// by less than 4 * 2^(1-k) <= 1/16 unit.
//
// The sum E ln 2 - ln r_j + ln(1 + t) at 2^-(F - 16), with U = 2^16 units:
// ln 2 rounded down to F bits, times |E| < 2^14, errs by less than U/4, and
// the shift to U by less than U; -ln r_j by less than U; ln(1 + t) by less
// than U + 1/16.  Together less than 3.3 U: kSumError = 4 U.
constexpr Word kHornerError = 3;
constexpr Word kProductError = 1 + kHornerError;
constexpr Word kSumError = 4;

template <std::size_t L, std::size_t M>
Estimate<L> Approximate(const Reduction& r) {
  constexpr int kBits = static_cast<int>(64 * L);
  constexpr auto& d = kHalfReciprocals<L, M>;

  // u = |t| at 2^-F, exact: a < 2^80 and F >= 128.
  const Limbs<L> u = ShiftLeft(FromWide<L>(r.a), kBits - kReducedFractionBits);
  Limbs<L> h = d[M];
  for (std::size_t n = M - 1; n >= 1; --n) {
    const Limbs<L> uh = MultiplyHigh(u, h);
    h = r.tNegative ? Add(d[n], uh) : Subtract(d[n], uh);
  }

  // |ln(1 + t)| = 2 u h = (v h) 2^(1 - k), v = u 2^k in [1/2, 1).
  Limbs<L> lnPlusOne{};
  int k = 0;
  if (r.a != 0) {
    const int zeros = std::countl_zero(static_cast<Word>(r.a >> 64)) +
                      (static_cast<Word>(r.a >> 64) == 0 ? std::countl_zero(static_cast<Word>(r.a)) : 0);
    const Limbs<L> v = ShiftLeft(FromWide<L>(r.a), kBits - 128 + zeros);
    k = zeros - (128 - kReducedFractionBits);
    lnPlusOne = MultiplyHigh(v, h);
  }

  if (IsNearOne(r)) {
    const int c = CountLeadingZeros(lnPlusOne);
    return {r.tNegative, 1 - k - c, ShiftLeft(lnPlusOne, c), kProductError << c};
  }

  const Word e = static_cast<Word>(r.exponent < 0 ? -r.exponent : r.exponent);
  Limbs<L> sum = ShiftRight(Top<L>(kMinusLnReciprocal[r.index]), 16);
  const Limbs<L> powerTerm = MultiplyByWordShifted16(Top<L>(kLn2), e);
  sum = r.exponent < 0 ? Subtract(sum, powerTerm) : Add(sum, powerTerm);
  if (r.a != 0) {
    const Limbs<L> reducedTerm = ShiftRight(lnPlusOne, k - 1 + 16);
    sum = r.tNegative ? Subtract(sum, reducedTerm) : Add(sum, reducedTerm);
  }
  const bool negative = (sum[L - 1] >> 63) != 0;
  if (negative) sum = Subtract(Limbs<L>{}, sum);
  const int c = CountLeadingZeros(sum);
  return {negative, 16 - c, ShiftLeft(sum, c), kSumError << c};
}

constexpr Word kHalf = Word{1} << 63;

// The estimate rounded to a 64-bit significand, to nearest, ties to even.
template <std::size_t L>
Extended Round(const Estimate<L>& a) {
  bool up = a.magnitude[L - 2] > kHalf;
  if (a.magnitude[L - 2] == kHalf) {
    bool below = false;
    for (std::size_t i = 0; i + 2 < L; ++i) below = below || a.magnitude[i] != 0;
    up = below || (a.magnitude[L - 1] & 1) != 0;
  }
  Word significand = a.magnitude[L - 1];
  int exponent = a.exponent;
  if (up && ++significand == 0) {
    significand = kHalf;
    ++exponent;
  }
  return Join(a.negative, exponent - 1 + kExtendedBias, significand);
}

// Whether every value within the estimate's error rounds as the estimate does.
template <std::size_t L>
bool IsDecided(const Estimate<L>& a) {
  const Word tail = a.magnitude[L - 2];
  if constexpr (L == 2) {
    return tail <= kHalf - a.error || tail >= kHalf + a.error;
  } else {
    // The error is below one unit of the limb under the tail's.
    return tail <= kHalf - 2 || tail >= kHalf + 1;
  }
}

constexpr std::size_t kFirstLimbs = 2;
constexpr std::size_t kFirstTerms = 16;
constexpr std::size_t kSecondLimbs = 4;
constexpr std::size_t kSecondTerms = 32;

}  // namespace

Extended NaturalLogOfNormal(Extended x) {
  const Reduction r = Reduce(Split(x));
  if (r.a == 0 && r.exponent == 0) return Join(false, 0, 0);  // ln 1 = +0
  const Estimate<kFirstLimbs> first = Approximate<kFirstLimbs, kFirstTerms>(r);
  if (IsDecided(first)) return Round(first);
  return Round(Approximate<kSecondLimbs, kSecondTerms>(r));
}

// For the tests alone: the two estimates on their own.
namespace natural_log_internal {

void FirstEstimate(Extended x, bool& negative, int& exponent, std::uint64_t& high,
                   std::uint64_t& low, std::uint64_t& error) {
  const Estimate<kFirstLimbs> e = Approximate<kFirstLimbs, kFirstTerms>(Reduce(Split(x)));
  negative = e.negative;
  exponent = e.exponent;
  high = e.magnitude[1];
  low = e.magnitude[0];
  error = e.error;
}

Extended SecondEstimateRounded(Extended x) {
  return Round(Approximate<kSecondLimbs, kSecondTerms>(Reduce(Split(x))));
}

}  // namespace natural_log_internal
}  // namespace lumivex
