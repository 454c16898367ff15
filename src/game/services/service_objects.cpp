/*
 * Builds one node per service component in the given world, with the message receiver last, after
 * the advertisement component that its messages are passed on to.
 */
#include "game/services/service_objects.h"

#include <string>

#include "engine/scene/world.h"
#include "game/services/ad_android_util.h"
#include "game/services/android_classes.h"
#include "game/services/firebase_util.h"
#include "game/services/receive_java_call.h"
#include "game/services/remote_config_util.h"

void AddServiceObjects(engine::World& world) {
  world.CreateNode("AdAndroidUtil").Add<AdAndroidUtil>();
  world.CreateNode("FirebaseUtil").Add<FirebaseUtil>();
  world.CreateNode("RemoteConfigUtil").Add<RemoteConfigUtil>();
  world.CreateNode(std::string(AndroidClasses::ReceiverObject)).Add<ReceiveJavaCall>();
}
