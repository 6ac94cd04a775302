/*
 * Tests the dif functions, which hand out the base changes of a report through a reader, against
 * data planted with idatobj::setBaseChanges. The order is create, load, walk the products and
 * their features, destroy; products and features are numeric handles, and 0 means none. Further
 * tests cover stale handles, dead readers, short buffers and the counters, which are shared state
 * and reset around each test.
 */
#include "idatobj/idatobj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idatobj/idatobj_fill.h"

namespace {

// Holds plain copies, so the result of a walk stays valid after its handles have gone stale.
struct Walked {
  std::string typeModel, serial, relatedSerial, customerNumber;
  int state = 0;
  std::vector<std::string> features;  // "code quantity state"
};

// The buffer starts out filled so that a reader function that writes nothing shows up as
// "garbage"; a stale handle has to produce an empty string. Texts beyond 63 characters would be
// cut.
std::string text(uint32_t (*read)(uint32_t, char*, uint32_t), uint32_t handle) {
  char buffer[64] = "garbage";
  read(handle, buffer, sizeof buffer);
  return buffer;
}

// The next calls take the reader or the product, not the previous item, so the position is kept
// behind those handles and the first calls set it back to the start.
std::vector<Walked> walk(BaseChangeReader& reader) {
  std::vector<Walked> products;
  for (BaseChangeProduct p = difFirstProduct(&reader); p != 0; p = difNextProduct(&reader)) {
    Walked w;
    w.typeModel = text(difProductTypeModel, p);
    w.serial = text(difProductSerial, p);
    w.relatedSerial = text(difProductRelatedSerial, p);
    w.customerNumber = text(difProductCustomerNumber, p);
    w.state = difProductState(p);
    for (BaseChangeFeature f = difFirstFeature(p); f != 0; f = difNextFeature(p))
      w.features.push_back(text(difFeatureCode, f) + " " + std::to_string(difFeatureQuantity(f)) +
                           " " + std::to_string(difFeatureState(f)));
    products.push_back(w);
  }
  return products;
}

class IdatobjTest : public ::testing::Test {
 protected:
  // The reset comes before the data is planted. It also ends readers that a test left open, as the
  // last test shows.
  void SetUp() override {
    idatobj::reset();
    idatobj::Product server{
        "2964-N30", "0212345", DIF_PRODUCT_UPDATED,
        "",         "C100",    {{"1750", 2, DIF_FEATURE_ADDED}, {"9001", 1, DIF_FEATURE_RPO_ADD}}};
    // The related serial is the server's own serial, which ties the disk to it.
    idatobj::Product disk{"2107-A01", "77001", 201, "0212345", "C100", {}};
    idatobj::setBaseChanges("out/report.ztv", {server, disk});
  }
  void TearDown() override { idatobj::reset(); }
};

TEST_F(IdatobjTest, LoadHandsOutTheBaseChangesOfTheReportInOrder) {
  BaseChangeReader reader;
  ASSERT_EQ(difReaderCreate(&reader), 1);
  EXPECT_EQ(difLoad(&reader, "out/report.ztv"), 1);
  std::vector<Walked> products = walk(reader);
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0].typeModel, "2964-N30");
  EXPECT_EQ(products[0].serial, "0212345");
  EXPECT_EQ(products[0].customerNumber, "C100");
  // Plain numbers are compared here and in the features, which pins the values of the constants:
  // DIF_PRODUCT_UPDATED is 0, DIF_FEATURE_ADDED 4 and DIF_FEATURE_RPO_ADD 2.
  EXPECT_EQ(products[0].state, 0);
  EXPECT_EQ(products[0].features, (std::vector<std::string>{"1750 2 4", "9001 1 2"}));
  EXPECT_EQ(products[1].relatedSerial, "0212345");
  EXPECT_EQ(products[1].state, 201);
  EXPECT_TRUE(products[1].features.empty());
  // A second walk starts over, product and feature walks alike.
  EXPECT_EQ(walk(reader).size(), 2u);
  EXPECT_EQ(idatobj::lastLoadedName(), "out/report.ztv");
  EXPECT_EQ(difReaderDestroy(&reader), 1);
  EXPECT_EQ(idatobj::openReaderCount(), 0);
}

// The name must match exactly, with directory, extension and case. A reader whose load found
// nothing is still open and has to be destroyed.
TEST_F(IdatobjTest, OtherReportNamesHaveNoBaseChanges) {
  for (const char* name : {"report.ztv", "out/report", "OUT/REPORT.ZTV", ""}) {
    BaseChangeReader reader;
    difReaderCreate(&reader);
    EXPECT_EQ(difLoad(&reader, name), 0) << name;
    EXPECT_EQ(difFirstProduct(&reader), 0u) << name;
    difReaderDestroy(&reader);
  }
  BaseChangeReader reader;
  difReaderCreate(&reader);
  EXPECT_EQ(difLoad(&reader, nullptr), 0);
  difReaderDestroy(&reader);
  EXPECT_EQ(idatobj::openReaderCount(), 0);
}

TEST_F(IdatobjTest, ALoadedReaderKeepsItsCopyWhenTheDataChanges) {
  BaseChangeReader reader;
  difReaderCreate(&reader);
  difLoad(&reader, "out/report.ztv");
  // Emptying the planted data does not reach the loaded reader; only its next load picks up the
  // change.
  idatobj::setBaseChanges("out/report.ztv", {});
  EXPECT_EQ(walk(reader).size(), 2u);
  difLoad(&reader, "out/report.ztv");
  EXPECT_EQ(walk(reader).size(), 0u);
  difReaderDestroy(&reader);
}

TEST_F(IdatobjTest, HandlesOfAnEarlierLoadOrADestroyedReaderAnswerEmpty) {
  BaseChangeReader reader;
  difReaderCreate(&reader);
  difLoad(&reader, "out/report.ztv");
  const BaseChangeProduct product = difFirstProduct(&reader);
  const BaseChangeFeature feature = difFirstFeature(product);
  ASSERT_NE(feature, 0u);
  // Loading again, even the same report, ends the product and feature handles given out before.
  difLoad(&reader, "out/report.ztv");
  EXPECT_EQ(text(difProductTypeModel, product), "");
  EXPECT_EQ(difFirstFeature(product), 0u);
  EXPECT_EQ(text(difFeatureCode, feature), "");
  EXPECT_EQ(difFeatureQuantity(feature), 0);
  EXPECT_EQ(difFeatureState(feature), 0);
  const BaseChangeProduct second = difFirstProduct(&reader);
  EXPECT_NE(second, product);  // handles are never reused
  difReaderDestroy(&reader);
  EXPECT_EQ(text(difProductSerial, second), "");
  EXPECT_EQ(difProductState(second), 0);
}

TEST_F(IdatobjTest, StorageWithoutALiveReaderIsAnEmptyReader) {
  // Storage that difReaderCreate did not set up is recognised and answered with 0, as is a null
  // pointer.
  BaseChangeReader garbage{0x12345678, 99};
  EXPECT_EQ(difLoad(&garbage, "out/report.ztv"), 0);
  EXPECT_EQ(difFirstProduct(&garbage), 0u);
  EXPECT_EQ(difReaderDestroy(&garbage), 0);
  EXPECT_EQ(difReaderCreate(nullptr), 0);
  EXPECT_EQ(difLoad(nullptr, "out/report.ztv"), 0);
  EXPECT_EQ(difNextProduct(nullptr), 0u);
  EXPECT_EQ(difReaderDestroy(nullptr), 0);

  BaseChangeReader reader;
  difReaderCreate(&reader);
  // Copying the struct does not make a second reader: both name the same one, so destroying it
  // through either ends both.
  BaseChangeReader copy = reader;
  EXPECT_EQ(difReaderDestroy(&reader), 1);
  EXPECT_EQ(difReaderDestroy(&reader), 0);  // twice is harmless
  EXPECT_EQ(difLoad(&copy, "out/report.ztv"), 0);
  EXPECT_EQ(difReaderDestroy(&copy), 0);
  EXPECT_EQ(idatobj::openReaderCount(), 0);
}

// The return value is the full length, whatever fits. With 8 bytes, 7 characters and the
// terminator are written and 300 is returned; with a size of 4, "ABCDEFG" becomes "ABC" and 7 is
// returned. A null buffer or a size of 0 just asks for the length.
TEST_F(IdatobjTest, TextsAreCutToTheBufferAndGiveTheirWholeLength) {
  idatobj::setBaseChanges("r", {{std::string(300, 'x'), "12", 0, "", "", {{"ABCDEFG", 1, 0}}}});
  BaseChangeReader reader;
  difReaderCreate(&reader);
  difLoad(&reader, "r");
  const BaseChangeProduct product = difFirstProduct(&reader);
  char buffer[8];
  EXPECT_EQ(difProductTypeModel(product, buffer, sizeof buffer), 300u);
  EXPECT_EQ(std::string(buffer), "xxxxxxx");
  EXPECT_EQ(difFeatureCode(difFirstFeature(product), buffer, 4), 7u);
  EXPECT_EQ(std::string(buffer), "ABC");
  buffer[0] = 'q';
  EXPECT_EQ(difProductSerial(product, buffer, 0), 2u);  // nothing written
  EXPECT_EQ(buffer[0], 'q');
  EXPECT_EQ(difProductSerial(product, nullptr, 16), 2u);
  difReaderDestroy(&reader);
}

TEST_F(IdatobjTest, CountersFollowCreatesLoadsAndOpenReaders) {
  BaseChangeReader a, b;
  difReaderCreate(&a);
  difReaderCreate(&b);
  EXPECT_EQ(idatobj::openReaderCount(), 2);
  // A load that finds no data still raises the load count.
  difLoad(&a, "x");
  difLoad(&b, "out/report.ztv");
  EXPECT_EQ(idatobj::createCount(), 2);
  EXPECT_EQ(idatobj::loadCount(), 2);
  EXPECT_EQ(idatobj::lastLoadedName(), "out/report.ztv");
  difReaderDestroy(&a);
  EXPECT_EQ(idatobj::openReaderCount(), 1);
  // b is still whole after a went.
  EXPECT_EQ(walk(b).size(), 2u);
  // The reset also ends b, which is still open, so its walk gives nothing afterwards.
  idatobj::reset();
  EXPECT_EQ(idatobj::openReaderCount(), 0);
  EXPECT_EQ(idatobj::createCount(), 0);
  EXPECT_EQ(difFirstProduct(&b), 0u);
}

}  // namespace
